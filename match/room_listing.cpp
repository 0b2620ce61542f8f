#include "match/room_listing.h"

#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"
#include "shell/constante_moje.h"

const DeviceEvent<const std::string&, const std::string&> RoomListing::OnJoinGameRoom{"OnJoinGameRoom"};

void RoomListing::OnEnable() {
    // Dropped again on disable, so a row that is hidden and shown again raises one join per press.
    if (joinButton) WhileEnabled(joinButton->onClick.Add(this, &RoomListing::OnJoinButtonIsPressed));
}

void RoomListing::SetRoomInfo(const RoomInfo& info) {
    roomInfo = info;
    roomName = info.name;
    if (roomNameText) roomNameText->text = info.name;
    // Rooms made by other roads carry no "MaxPlayers"; the service's own limit stands in for it.
    auto size = info.customProperties.find(ConstanteMoje::MAX_PLAYERS);
    const int* chosen = size != info.customProperties.end() ? size->second.TryGet<int>() : nullptr;
    const int limit = chosen != nullptr ? *chosen : info.maxPlayers;
    if (numberOfPlayer) {
        numberOfPlayer->text =
            std::to_string(info.playerCount) + " / " + (limit > 0 ? std::to_string(limit) : "-");
    }
    isFull = limit > 0 && info.playerCount >= limit;
    auto locked = info.customProperties.find(ConstanteMoje::LOCKED);
    isWithPassword = locked != info.customProperties.end() && locked->second == Value(ConstanteMoje::LOCKED);
    if (lockImageGO) lockImageGO->SetActive(isWithPassword);
    if (passwordInput) passwordInput->GetGameObject().SetActive(isWithPassword);
}

void RoomListing::ShowError(const std::string& text) {
    if (!passwordErrorText) return;
    passwordErrorText->GetGameObject().SetActive(true);
    passwordErrorText->text = text;
}

void RoomListing::OnJoinButtonIsPressed() {
    if (isFull) {
        ShowError(roomFull);
        return;
    }
    std::string typed;
    if (isWithPassword) {
        // Clears an earlier refusal; a label that is off stays off.
        if (passwordErrorText) passwordErrorText->text = "";
        if (passwordInput) typed = passwordInput->GetText();
    }
    joinRequested = true;
    OnJoinGameRoom.Send(roomName, typed);
}

void RoomListing::OnJoinRoomFailed(RoomError error, const std::string& /*message*/) {
    if (!joinRequested) return;
    joinRequested = false;
    if (error == RoomError::WRONG_SECRET) ShowError(passwordIncorrect);
    if (error == RoomError::FULL) ShowError(roomFull);
}
