#include "match/hx_dm_player_stats.h"

void hx_DMPlayerStats::InitStats() {
    hx_MPPlayerStats::InitStats();
    if (Player() == nullptr) return;
    for (auto [statName, counter] :
         {std::pair{"Deaths", &hx_DMPlayerStats::Deaths}, std::pair{"Kills", &hx_DMPlayerStats::Kills},
          std::pair{"Score", &hx_DMPlayerStats::Score}}) {
        const std::string stat = statName;
        Declare(
            stat, [this, counter] { return Value(this->*counter); },
            [this, counter, stat](const Value& v) {
                if (!v.Is<int>()) return Refuse(stat, v, "an int");
                this->*counter = *v.TryGet<int>();
            });
    }
}

void hx_DMPlayerStats::FullReset() {
    hx_MPPlayerStats::FullReset();
    Kills = 0;
    Deaths = 0;
    Score = 0;
}
