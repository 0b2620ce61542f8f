#pragma once
// One team of the match: its name (also the tag of its spawn points), the colour of its members' name tags
// and the player type they play. Its number is its index in the team manager's list.

#include <string>

#include "platform/core/math_types.h"

class hx_MPTeam {
public:
    hx_MPTeam() = default;
    hx_MPTeam(std::string name, Color color, std::string playerType)
        : Name(std::move(name)), Color(color), PlayerType(std::move(playerType)) {}
    virtual ~hx_MPTeam() = default;
    hx_MPTeam(const hx_MPTeam&) = default;
    hx_MPTeam& operator=(const hx_MPTeam&) = default;

    std::string Name = "Unnamed";
    ::Color Color{0.0f, 0.0f, 1.0f, 1.0f};  // blue
    std::string PlayerType;                 // asset name; empty: the spawner's default type
};
