#pragma once
// A kind of player, as an editor asset: its names for the menus and the two templates its players are made
// from, one as the owner sees it (with camera, controller and input) and one as the other peers see it (a
// puppet). Peers name a type by its asset name in spawn calls and stats tables.

#include <string>

#include "platform/engine/object_template.h"

class hx_MPPlayerType {
public:
    hx_MPPlayerType() = default;
    hx_MPPlayerType(std::string assetName, ObjectTemplate local, ObjectTemplate remote)
        : Name(std::move(assetName)), LocalTemplate(std::move(local)), RemoteTemplate(std::move(remote)) {}

    std::string Name;  // the asset name
    std::string DisplayName;
    std::string Description;
    std::string Icon;  // the texture's name
    ObjectTemplate LocalTemplate;
    ObjectTemplate RemoteTemplate;

    // Its text form in log lines: "<name> (hx_MPPlayerType)".
    std::string ToString() const { return Name + " (hx_MPPlayerType)"; }
};
