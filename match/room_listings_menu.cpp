/*
 * Keeps the lobby's rows in step with the room service: each update batch adds, refills or removes
 * rows matched by room name, and joining a room empties the list.
 */
#include "match/room_listings_menu.h"

#include <algorithm>

#include "match/room_canvas_switch.h"
#include "match/room_listing.h"
#include "match/transforms.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

void RoomListingsMenu::FirstInitialize(RoomCanvasSwitch* canvases) {
    _roomCanvases = canvases;
}

RoomListing* RoomListingsMenu::Find(const std::string& roomName) const {
    for (const Ref<RoomListing>& row : _listings) {
        if (row && row->roomInfo.name == roomName) return row.Get();
    }
    return nullptr;
}

void RoomListingsMenu::OnRoomListUpdate(const std::vector<RoomInfo>& changed) {
    std::erase_if(_listings, [](const Ref<RoomListing>& row) { return !row; });
    for (const RoomInfo& info : changed) {
        RoomListing* row = Find(info.name);
        if (info.removedFromList) {
            if (row == nullptr) continue;
            GetGameObject().OwnerWorld().Destroy(&row->GetGameObject());
            // Dropped in the same pass, so a later entry of that name in this batch makes a new
            // row instead of refilling the destroyed one.
            std::erase_if(_listings, [row](const Ref<RoomListing>& r) { return r.Get() == row; });
            continue;
        }
        if (row != nullptr) {
            row->SetRoomInfo(info);  // a listed room's count, size and lock follow its updates
            continue;
        }
        RoomListing* made = _roomListing ? _roomListing(_content) : nullptr;
        // Nothing is listed for a row that could not be made, so the room's next update tries
        // again.
        if (made == nullptr) continue;
        made->SetRoomInfo(info);
        _listings.emplace_back(made);
    }
}

void RoomListingsMenu::OnJoinedRoom() {
    Transforms::DestroyChildren(_content, false);
    // The rows' objects last until the end of the frame; clearing now keeps Find from returning
    // one of them.
    _listings.clear();
}
