#pragma once
// The lobby's room list: one row per room name, made from the row template under the content object,
// refilled with every update of its room and removed when the room leaves the list. Joining a room clears
// the list; the lobby's updates fill it again after the player comes back.

#include <functional>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/room/room_callbacks.h"

class RoomCanvasSwitch;
class RoomListing;
class Transform;

class RoomListingsMenu : public Behaviour, public RoomCallbacks {
public:
    // Makes one row under the given parent; null when it could not.
    using RowTemplate = std::function<RoomListing*(Transform* parent)>;

    Transform* _content = nullptr;  // the rows' parent; lives in the same scene as the menu
    RowTemplate _roomListing;

    void FirstInitialize(RoomCanvasSwitch* canvases);
    const std::vector<Ref<RoomListing>>& Listings() const { return _listings; }

    void OnRoomListUpdate(const std::vector<RoomInfo>& changed) override;
    void OnJoinedRoom() override;

private:
    RoomListing* Find(const std::string& roomName) const;

    std::vector<Ref<RoomListing>> _listings;
    Ref<RoomCanvasSwitch> _roomCanvases;
};
