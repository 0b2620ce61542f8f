#pragma once
// The plain types of the advertising SDK: kinds of ad, banner sizes and positions, the reward a rewarded
// video pays, and the operations that the SDK records.

#include <cstddef>
#include <iterator>
#include <string>

enum class AdKind { Banner, Interstitial, RewardedVideo, Count };

constexpr const char* AD_KIND_NAMES[] = {"banner", "interstitial", "rewarded video"};
static_assert(std::size(AD_KIND_NAMES) == static_cast<size_t>(AdKind::Count));

inline const char* AdKindName(AdKind kind) {
    return kind < AdKind::Count ? AD_KIND_NAMES[static_cast<size_t>(kind)] : "unknown";
}

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, Count };

constexpr const char* AD_POSITION_NAMES[] = {"top",         "bottom",       "top left", "top right",
                                             "bottom left", "bottom right", "center"};
static_assert(std::size(AD_POSITION_NAMES) == static_cast<size_t>(AdPosition::Count));

// A banner's size in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;
    bool operator==(const AdSize&) const = default;
};

inline constexpr AdSize AD_SIZE_BANNER{320, 50};  // the standard banner

// What a rewarded video pays, as the ad unit is set up at the ad service.
struct AdReward {
    std::string type = "coins";
    double amount = 10;
    bool operator==(const AdReward&) const = default;
};

// The calls the SDK records, in the order they were made.
enum class AdOperation { Create, Load, Show, Hide, Destroy, Count };

constexpr const char* AD_OPERATION_NAMES[] = {"create", "load", "show", "hide", "destroy"};
static_assert(std::size(AD_OPERATION_NAMES) == static_cast<size_t>(AdOperation::Count));
