#include "combat/game_item_pickup.h"

#include "combat/pickup_toast.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderer.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_gameplay.h"

void GameItemPickup::OnFail(Transform& recipient) {
    if (!isWeaponType) {
        hx_ItemPickup::OnFail(recipient);
        return;
    }
    // Off the authority this is a replay of the master's give: the master's relay brings its decision.
    if (!hx_Gameplay::IsMaster() || m_Depleted) return;
    LeaveFallback();
    hx_Events::TRANSMIT_PICKUP_FALLBACK.Send(Ref<hx_ItemPickup>(this));
}

void GameItemPickup::LeaveFallback() {
    m_Depleted = true;
    if (Renderer* renderer = GetComponent<Renderer>()) renderer->enabled = false;
    if (!ammoPickup) return;
    const Transform& at = GetTransform();
    leftBehind = ammoPickup.Instantiate(at.Position(), at.Rotation());
    if (!leftBehind) return;
    // Under this pickup's id, so the relay of its take reaches the same pickup on every peer.
    if (auto* ammo = leftBehind->GetComponent<hx_ItemPickup>()) {
        ammo->ID = ID;
        hx_Events::REGISTER_PICKUP.Send(Ref<hx_ItemPickup>(ammo));
    }
}

void GameItemPickup::ShowSuccess(Transform& recipient, int amount) {
    static_cast<void>(PickupToast::Show(*this, recipient, amount));
}
