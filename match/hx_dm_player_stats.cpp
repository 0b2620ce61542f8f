/*
 * Publishes the three counters by name on top of the base stats, each as a getter and a checking
 * setter bound to the field itself; the reset writes the fields directly and so skips those
 * checks.
 */
#include "match/hx_dm_player_stats.h"

void hx_DMPlayerStats::InitStats() {
    hx_MPPlayerStats::InitStats();
    // Without a player only the base's part has run and no counter is declared.
    if (Player() == nullptr) return;
    for (auto [statName, counter] :
         {std::pair{"Deaths", &hx_DMPlayerStats::Deaths}, std::pair{"Kills", &hx_DMPlayerStats::Kills},
          std::pair{"Score", &hx_DMPlayerStats::Score}}) {
        const std::string stat = statName;
        Declare(
            stat, [this, counter] { return Value(this->*counter); },
            [this, counter, stat](const Value& v) {
                if (!v.Is<int>()) return Refuse(stat, v, "an int");
                // Kills and deaths only count up; the score goes below 0 with team kills and suicides.
                if (counter != &hx_DMPlayerStats::Score && *v.TryGet<int>() < 0)
                    return Refuse(stat, v, "a count of 0 or more");
                // A Kills of -1 was refused above and leaves the field as it was; a Score of -1 is
                // stored.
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
