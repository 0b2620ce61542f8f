#pragma once
// The lines the shop, the outfit screen, the wheel of fortune and the daily-reward window show: rows with
// their prices, the detail panel's prices, coins and button, the outfit switches, the wheel's state and
// prize, the reward days and what a claim gave.

#include <string>
#include <vector>

namespace shop_values_view {
void Append(std::vector<std::string>& lines);
}
