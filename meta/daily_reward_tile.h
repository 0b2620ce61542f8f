#pragma once
// One day of the daily-reward window: its name, its reward and whether it is claimed.

#include <cstddef>
#include <iterator>

#include "platform/engine/behaviour.h"
#include "platform/ui/widgets.h"

enum class DailyRewardTileState { Unclaimed, Claimable, Claimed, Count };
constexpr const char* DAILY_REWARD_TILE_STATE_NAMES[] = {"Unclaimed", "Claimable", "Claimed"};
static_assert(std::size(DAILY_REWARD_TILE_STATE_NAMES) == static_cast<size_t>(DailyRewardTileState::Count));

class DailyRewardTile : public Behaviour {
public:
    Ref<Text> textDay;
    Ref<Text> textReward;
    Ref<Image> imageReward;
    Ref<Image> background;  // in the claim colour when claimable or claimed
    DailyRewardTileState state = DailyRewardTileState::Unclaimed;
};
