/*
 * The flag changes only when the call is accepted, so a destroyed banner keeps its last state.
 */
#include "platform/ads/banner_view.h"

void BannerView::Show() {
    if (RecordCall(AdOperation::Show)) hidden = false;
}

void BannerView::Hide() {
    if (RecordCall(AdOperation::Hide)) hidden = true;
}
