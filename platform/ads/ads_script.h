#pragma once
// What the advertising SDK of one device answers, as a test or the driver scripts it: for each kind of ad,
// the outcome of the next loads and of the next shows, taken in order, then a fallback (loads succeed, shows
// open and close, rewarded videos pay). Frame counts are Ticks of the SDK; an event never fires inside the
// call that asked for it, so counts below 1 from a request mean the next Tick.

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/ads/ad_types.h"
#include "platform/core/script_queue.h"

struct AdLoadOutcome {
    bool loaded = true;
    std::string failureMessage;  // the SDK's reason, when the load fails
    int frames = 1;              // Ticks from the load request to its loaded or failed event

    static AdLoadOutcome Loaded(int frames = 1) { return {true, {}, frames}; }
    static AdLoadOutcome Failed(std::string message, int frames = 1) {
        return {false, std::move(message), frames};
    }
};

// The events of one show, each counted in Ticks: opening (and, for a rewarded video, started) after
// `openingFrames` from the show; the reward and the closing after their counts from the opening. Events due
// on the same Tick fire in the order opening, reward, left application, closed.
struct AdShowOutcome {
    int openingFrames = 1;
    bool rewarded = true;  // rewarded videos only: the video was watched to the end and pays
    AdReward reward;
    int rewardFrames = 1;            // from the opening; may be after the closing
    bool leavesApplication = false;  // the player tapped the ad and went to another app, just before closing
    int closedFrames = 2;            // from the opening

    static AdShowOutcome Watched(AdReward reward = {}) {
        AdShowOutcome outcome;
        outcome.reward = std::move(reward);
        return outcome;
    }
    // Closed before the video paid.
    static AdShowOutcome ClosedEarly() {
        AdShowOutcome outcome;
        outcome.rewarded = false;
        return outcome;
    }
};

class AdsScript {
public:
    void QueueLoad(AdKind kind, AdLoadOutcome outcome);
    void QueueShow(AdKind kind, AdShowOutcome outcome);
    void SetFallbackLoad(AdKind kind, AdLoadOutcome outcome);
    void SetFallbackShow(AdKind kind, AdShowOutcome outcome);
    void SetInitializeFrames(int frames) { initializeFrames = frames; }

    AdLoadOutcome NextLoad(AdKind kind);
    AdShowOutcome NextShow(AdKind kind);
    int InitializeFrames() const { return initializeFrames; }

private:
    static constexpr size_t KINDS = static_cast<size_t>(AdKind::Count);

    std::array<ScriptQueue<AdLoadOutcome>, KINDS> loads;
    std::array<ScriptQueue<AdShowOutcome>, KINDS> shows;
    int initializeFrames = 1;  // Ticks from Initialize to its completion
};
