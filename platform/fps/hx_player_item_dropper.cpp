/*
 * Turns an inventory item into a pickup in two halves. TryDropItem decides: it takes the item out
 * of the inventory, works out the landing point, id and unit count, and in multiplayer announces
 * them. ClientDrop only builds and tosses the object from the values it is given, so it touches no
 * inventory and can run on any peer.
 */
#include "platform/fps/hx_player_item_dropper.h"

#include "platform/core/log.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_inventory.h"
#include "platform/fps/hx_sound_gate.h"
#include "platform/fps/hx_toss_motion.h"

void hx_PlayerItemDropper::OnEnable() {
    soundOn = hx_SoundGate::Manager();
}

const hx_PlayerItemDropper::DropEntry* hx_PlayerItemDropper::Find(const std::string& typeName) const {
    for (const DropEntry& entry : Drops) {
        // An entry counts only when both its type and its template are set, and the first match
        // wins. The returned pointer leads into Drops, so it holds only while that vector is
        // unchanged.
        if (entry.Type && entry.Type->GetName() == typeName && entry.Pickup) return &entry;
    }
    return nullptr;
}

bool hx_PlayerItemDropper::TryDropItem(hx_ItemType& type, int units) {
    // The pickup is looked up before anything is removed, so a type that has none stays in the
    // inventory.
    if (!hx_Gameplay::IsMaster() || Find(type.GetName()) == nullptr) return false;
    const Ref<hx_Inventory> inventory = hx_InventoryEvents::GET_INVENTORY.SendUpwards(GetTransform());
    if (!inventory) return false;
    int dropped = units;
    switch (type.Kind()) {
        case hx_ItemKind::Unit:
            if (!inventory->TryRemoveUnits(static_cast<hx_UnitType&>(type), units)) return false;
            break;
        case hx_ItemKind::UnitBank: {
            const auto* bank = dynamic_cast<const hx_UnitBankInstance*>(inventory->GetItem(type));
            if (bank == nullptr) return false;
            // The whole bank is dropped, whatever units was asked for. Its count is read before
            // the removal because the instance may not outlive it.
            dropped = bank->Count;
            if (!inventory->TryRemoveItem(type, 0)) return false;
            break;
        }
        case hx_ItemKind::Item:
        case hx_ItemKind::Count:
            dropped = 1;
            if (!inventory->TryRemoveItem(type, 0)) return false;
            break;
    }
    const Transform& self = GetTransform();
    // Standing at (2, 0, 3) and facing (0, 0, 1) with a TossDistance of 1.5, the target is (2, 0,
    // 4.5).
    const Vector3 target = self.Position() + self.Forward() * TossDistance;
    const float yaw = EulerAngles(self.Rotation()).y;
    // The id follows from where it lands, so every peer files the dropped pickup under the same id.
    const int itemID = hx_ItemPickup::PositionToID(target);
    if (hx_Gameplay::IsMultiplayer()) {
        hx_Events::TRANSMIT_DROP_ITEM.Send(type.GetName(), target, yaw,
                                           Ref<Transform>(&hx_Hierarchy::Root(GetTransform())), itemID,
                                           dropped);
    }
    return static_cast<bool>(ClientDrop(type.GetName(), target, yaw, itemID, dropped));
}

Ref<hx_ItemPickup> hx_PlayerItemDropper::ClientDrop(const std::string& typeName, const Vector3& target,
                                                    float yaw, int itemID, int units) {
    const DropEntry* entry = Find(typeName);
    if (entry == nullptr) {
        Debug::LogError("hx_PlayerItemDropper on '" + GetGameObject().GetName() +
                        "': no pickup to drop for '" + typeName + "'.");
        return nullptr;
    }
    // Made at the dropper's own position and turned by yaw alone, so a tilted player still drops
    // an upright pickup; the toss then carries it to the target.
    const Ref<GameObject> made =
        entry->Pickup.Instantiate(GetTransform().Position(), Euler(Vector3(0.0f, yaw, 0.0f)));
    if (!made) return nullptr;
    hx_ItemPickup* pickup = made->GetComponentInChildren<hx_ItemPickup>(true);
    if (pickup == nullptr) {
        Debug::LogError("hx_PlayerItemDropper: the template '" + entry->Pickup.Name() +
                        "' holds no item pickup.");
        return nullptr;
    }
    pickup->ID = itemID;
    // A count of zero or less leaves the Amount the template came with.
    if (units > 0) pickup->Amount = units;
    hx_TossMotion* toss = made->GetComponent<hx_TossMotion>();
    if (toss == nullptr) toss = made->AddComponent<hx_TossMotion>();
    toss->Toss(target);
    hx_SoundGate::Play(*this, DropSound, soundOn);
    // Sent once the id and amount are set, so listeners receive a pickup that is ready to be
    // filed.
    hx_Events::REGISTER_PICKUP.Send(Ref<hx_ItemPickup>(pickup));
    return pickup;
}
