/*
 * Turns a touch, or a direct TryGiveTo call, into a give to the recipient's inventory.
 * OnTriggerEnter filters by state, tag, motion and authority; TryGiveTo then finds the inventory
 * with an upward event, gives by the type's kind and runs OnSuccess or OnFail on the result.
 * m_Depleted ties the steps together: OnSuccess sets it, both entry points test it and OnEnable
 * clears it.
 */
#include "platform/fps/hx_item_pickup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderer.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_inventory.h"
#include "platform/fps/hx_respawner.h"
#include "platform/fps/hx_sound_gate.h"
#include "platform/fps/hx_toss_motion.h"

using namespace hx_InventoryEvents;

void hx_ItemPickup::Awake() {
    soundOn = hx_SoundGate::Manager();
}

void hx_ItemPickup::OnEnable() {
    m_Depleted = false;
    if (Renderer* renderer = GetComponent<Renderer>()) renderer->enabled = true;
    hx_Events::TRANSMIT_PICKUP_RESPAWN.Send(Ref<hx_ItemPickup>(this));
}

// The root's tag is tried first, so a collider on an untagged child of a tagged player still
// counts.
bool hx_ItemPickup::IsRecipient(const GameObject& object) const {
    const std::string& tag = hx_Hierarchy::Root(object.GetTransform()).GetGameObject().Tag();
    return std::find(RecipientTags.begin(), RecipientTags.end(), tag) != RecipientTags.end() ||
           std::find(RecipientTags.begin(), RecipientTags.end(), object.Tag()) != RecipientTags.end();
}

void hx_ItemPickup::OnTriggerEnter(Collider& other) {
    if (m_Depleted || !IsActiveAndEnabled() || !IsRecipient(other.GetGameObject())) return;
    // A dropped item in the air is not taken, or its dropper would catch it again at once.
    if (const hx_TossMotion* toss = GetComponent<hx_TossMotion>(); toss != nullptr && toss->IsMoving())
        return;
    // In a match the master decides who got it, and its relay replays that on the other peers.
    if (!hx_Gameplay::IsMaster()) return;
    static_cast<void>(TryGiveTo(other.GetTransform()));
}

bool hx_ItemPickup::TryGiveTo(Transform& recipient) {
    if (!ItemType) {
        Debug::LogError("hx_ItemPickup on '" + GetGameObject().GetName() +
                        "' has no item type; it gives nothing.");
        return false;
    }
    // Tested again because direct callers do not come through OnTriggerEnter; a second give ends
    // here without the failure sound or message.
    if (m_Depleted) return false;
    const Ref<hx_Inventory> inventory = GET_INVENTORY.SendUpwards(recipient);
    if (!inventory) {
        OnFail(recipient);
        return false;
    }
    hx_ItemType& type = *ItemType;
    const int before = inventory->GetItemCount(type);
    bool given = false;
    switch (type.Kind()) {
        case hx_ItemKind::UnitBank:
            // For a unit bank Amount is the load of one bank, not a number of banks.
            given = inventory->TryGiveUnitBank(static_cast<hx_UnitBankType&>(type), Amount, 0);
            break;
        case hx_ItemKind::Unit:
        case hx_ItemKind::Item:
            given = inventory->TryGiveItems(type, Amount);
            break;
        case hx_ItemKind::Count:
            break;
    }
    if (!given) {
        OnFail(recipient);
        return false;
    }
    // The gain is measured, not taken from Amount. Ammunition going from 60 to 90 reports 30,
    // while a weapon with 30 units loaded reports 1 and so gets the single message.
    OnSuccess(recipient, inventory->GetItemCount(type) - before);
    return true;
}

void hx_ItemPickup::OnSuccess(Transform& recipient, int amount) {
    // Set before any event goes out, so a listener that calls TryGiveTo again gets false.
    m_Depleted = true;
    hx_SoundGate::Play(*this, PickupSound, soundOn);
    if (Renderer* renderer = GetComponent<Renderer>()) renderer->enabled = false;
    ShowSuccess(recipient, amount);
    hx_Events::TRANSMIT_PICKUP.Send(Ref<hx_ItemPickup>(this), Ref<Transform>(&recipient));
    if (hx_Respawner* respawner = Respawner()) respawner->OnOwnerDied();
}

void hx_ItemPickup::ShowSuccess(Transform& recipient, int amount) {
    const std::string& format = amount > 1 ? Messages.SuccessMultiple : Messages.SuccessSingle;
    hx_Events::HUD_TEXT.Send(Ref<Transform>(&recipient), Format(format, amount));
}

// Leaves m_Depleted false, so the pickup can be tried again.
void hx_ItemPickup::OnFail(Transform& recipient) {
    hx_SoundGate::Play(*this, PickupFailSound, soundOn);
    const std::string& format = Amount > 1 ? Messages.FailMultiple : Messages.FailSingle;
    hx_Events::HUD_TEXT.Send(Ref<Transform>(&recipient), Format(format, Amount));
}

hx_Respawner* hx_ItemPickup::Respawner() const {
    return GetComponent<hx_Respawner>();
}

// With the name "Shell" and amount 30, "Picked up {4} {1}s." becomes "Picked up 30 Shells."
// Anything other than {0} to {4} is copied as it stands, and inserted texts are not scanned again.
std::string hx_ItemPickup::Format(const std::string& format, int amount) const {
    if (!ItemType) return format;
    const std::string fields[] = {ItemType->IndefiniteArticle, ItemType->ShownName(),
                                  ItemType->ShownFullName(), ItemType->Description, std::to_string(amount)};
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
            format[i + 1] <= '4') {
            out += fields[format[i + 1] - '0'];
            // Together with the loop's own step this passes the three characters of the
            // placeholder.
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

// Position (1, 2, 3) gives 10000 + 2000 + 300 = 12300, and so does (-1, -2, -3) through fabs. (0,
// 1, 0) and (0, 0, 10) collide at 1000.
int hx_ItemPickup::PositionToID(const Vector3& position) {
    // Peers compare ids, so the formula stays as it is, collisions included; only a value no int can hold
    // (far out, or not finite) is clamped first, since converting it would be undefined.
    const float raw = std::fabs(position.x * 10000.0f + position.y * 1000.0f + position.z * 100.0f);
    // NaN has to be caught first: it fails the comparison below and would reach the cast.
    if (std::isnan(raw)) return 0;
    if (raw >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(raw);
}
