#pragma once
// What the advertising SDK of one device shares with the ad objects it made: the script, the record of every
// call and the queue of events still to fire. Ad objects hold it weakly, so an ad that outlives its SDK only
// logs and does nothing.

#include <string>
#include <vector>

#include "platform/ads/ad_request.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ads_script.h"
#include "platform/core/frame_queue.h"

// One recorded call on an ad object.
struct AdCall {
    AdOperation operation = AdOperation::Create;
    AdKind kind = AdKind::Banner;
    std::string adUnitId;
    AdRequest request;  // loads only
    bool accepted =
        true;  // false when the SDK refused it (a show with nothing loaded, a call on a destroyed ad)
};

struct AdsBackend {
    AdsScript script;
    FrameQueue events;
    std::vector<AdCall> calls;
};
