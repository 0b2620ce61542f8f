/*
 * Keeps three owned lists (plain items, unit banks, internal banks) and routes gives, removals and
 * queries to the right one by the type's Kind(). Gives pass through HasRoom, which weighs
 * GetItemCount against the cap, and a successful give or removal ends in Refresh, so listeners see
 * the finished holdings. Units are not separate objects but a Count in one internal bank per unit
 * type. Types are matched by address, so two assets with equal texts are different items.
 * SaveInitialState records the holdings as plain data, and Reset rebuilds the lists from it.
 */
#include "platform/fps/hx_inventory.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

using namespace hx_InventoryEvents;

// The handlers test the type reference before dereferencing it, so an event sent with a null type
// answers false without a log. They call the same public methods as direct callers, so caps and
// amount checks hold for events too.
void hx_Inventory::OnEnable() {
    const Transform& self = GetTransform();
    WhileEnabled(GET_INVENTORY.Register(self, this, [this] { return Ref<hx_Inventory>(this); }));
    WhileEnabled(TRY_GIVE_ITEM.Register(
        self, this, [this](Ref<hx_ItemType> type, int id) { return type && TryGiveItem(*type, id); }));
    WhileEnabled(TRY_GIVE_ITEMS.Register(self, this, [this](Ref<hx_ItemType> type, int amount) {
        return type && TryGiveItems(*type, amount);
    }));
    WhileEnabled(
        TRY_GIVE_UNIT_BANK.Register(self, this, [this](Ref<hx_UnitBankType> type, int units, int id) {
            return type && TryGiveUnitBank(*type, units, id);
        }));
    WhileEnabled(TRY_GIVE_UNITS.Register(self, this, [this](Ref<hx_UnitType> type, int amount) {
        return type && TryGiveUnits(*type, amount);
    }));
}

// True means refused, so callers return false on it. The test also guards the arithmetic: in
// TryRemoveUnits an amount of -5 would pass the Count check and raise Count by 5.
bool hx_Inventory::RefuseAmount(int amount, const char* what) const {
    if (amount > 0) return false;
    Debug::LogError("hx_Inventory on '" + GetGameObject().GetName() + "': refused to " + what + " " +
                    std::to_string(amount) + "; the amount must be 1 or more.");
    return true;
}

// With a cap of 5 and 3 held, 2 more fit (3 + 2 <= 5) and 3 more do not. UNLIMITED is -1 and has
// to be tested first, or the comparison would refuse every give.
bool hx_Inventory::HasRoom(const hx_ItemType& type, int more) const {
    const int cap = GetItemCap(type);
    return cap == UNLIMITED || GetItemCount(type) + more <= cap;
}

// Kind() picks the cast, so a subclass has to report the kind that matches its class. Unit banks
// and units return early because their own methods do the cap check and Refresh; for a unit type
// the id is ignored.
bool hx_Inventory::TryGiveItem(hx_ItemType& type, int id) {
    switch (type.Kind()) {
        case hx_ItemKind::UnitBank:
            return TryGiveUnitBank(static_cast<hx_UnitBankType&>(type), 0, id);
        case hx_ItemKind::Unit:
            return TryGiveUnits(static_cast<hx_UnitType&>(type), 1);
        case hx_ItemKind::Item:
        case hx_ItemKind::Count:
            break;
    }
    if (!HasRoom(type, 1)) return false;
    m_Items.push_back(std::make_unique<hx_ItemInstance>(type, id));
    Refresh();
    return true;
}

bool hx_Inventory::TryGiveItem(std::string_view typeName, int id) {
    World* world = World::Active("hx_Inventory.TryGiveItem");
    // Without an active world the type stays null, so that case is reported like an unknown name.
    hx_ItemType* type = world != nullptr ? world->Assets().Find<hx_ItemType>(std::string(typeName)) : nullptr;
    if (type == nullptr) {
        Debug::LogError("hx_Inventory on '" + GetGameObject().GetName() + "': there is no item type named '" +
                        std::string(typeName) + "'; nothing was given.");
        return false;
    }
    return TryGiveItem(*type, id);
}

bool hx_Inventory::TryGiveItems(hx_ItemType& type, int amount) {
    if (RefuseAmount(amount, "give")) return false;
    if (type.Kind() == hx_ItemKind::Unit) return TryGiveUnits(static_cast<hx_UnitType&>(type), amount);
    // Room is tested for the whole amount before the first push: with a cap of 5 and 4 held, a
    // request for 2 adds none.
    if (!HasRoom(type, amount)) return false;
    for (int i = 0; i < amount; ++i) {
        if (type.Kind() == hx_ItemKind::UnitBank) {
            auto& bankType = static_cast<hx_UnitBankType&>(type);
            // Can only fail on the first pass, before anything was added, since the type is the
            // same on each pass.
            if (!bankType.Unit) return false;
            m_UnitBanks.push_back(
                std::make_unique<hx_UnitBankInstance>(type, *bankType.Unit, 0, bankType.Capacity));
        } else {
            m_Items.push_back(std::make_unique<hx_ItemInstance>(type, 0));
        }
    }
    Refresh();
    return true;
}

bool hx_Inventory::TryGiveUnitBank(hx_UnitBankType& type, int unitsLoaded, int id) {
    if (unitsLoaded < 0 || !type.Unit) {
        Debug::LogError("hx_Inventory on '" + GetGameObject().GetName() + "': refused unit bank '" +
                        type.GetName() + "' with " + std::to_string(unitsLoaded) +
                        " units; it needs a unit type and 0 units or more.");
        return false;
    }
    // The cap counts banks, not what is loaded in them: a bank with 30 units takes one place.
    if (!HasRoom(type, 1)) return false;
    auto bank = std::make_unique<hx_UnitBankInstance>(type, *type.Unit, id, type.Capacity);
    bank->Add(unitsLoaded);
    m_UnitBanks.push_back(std::move(bank));
    Refresh();
    return true;
}

// Finds or creates the one bank of this unit type, which serves as both item type and unit. The
// bank itself is unlimited because TryGiveUnits applies the cap through HasRoom before it gets
// here. The reference is to a heap object, so it stays valid when the vector grows.
hx_UnitBankInstance& hx_Inventory::InternalBank(hx_UnitType& type) {
    if (hx_UnitBankInstance* bank = GetInternalUnitBank(type)) return *bank;
    m_InternalBanks.push_back(
        std::make_unique<hx_UnitBankInstance>(type, type, 0, hx_UnitBankInstance::UNLIMITED));
    return *m_InternalBanks.back();
}

bool hx_Inventory::TryGiveUnits(hx_UnitType& type, int amount) {
    if (RefuseAmount(amount, "give units")) return false;
    if (!HasRoom(type, amount)) return false;
    InternalBank(type).Add(amount);
    Refresh();
    return true;
}

// Plain items are searched before unit banks, and only the first match goes. Internal banks are
// not searched, so a unit type gives false here; TryRemoveItems sends those to TryRemoveUnits
// instead.
bool hx_Inventory::TryRemoveItem(const hx_ItemType& type, int id) {
    const auto matches = [&](const auto& item) { return item->Type == &type && (id == 0 || item->ID == id); };
    if (const auto it = std::find_if(m_Items.begin(), m_Items.end(), matches); it != m_Items.end()) {
        m_Items.erase(it);
    } else if (const auto bank = std::find_if(m_UnitBanks.begin(), m_UnitBanks.end(), matches);
               bank != m_UnitBanks.end()) {
        m_UnitBanks.erase(bank);
    } else {
        return false;
    }
    Refresh();
    return true;
}

bool hx_Inventory::TryRemoveItems(const hx_ItemType& type, int amount) {
    if (RefuseAmount(amount, "remove")) return false;
    if (type.Kind() == hx_ItemKind::Unit)
        return TryRemoveUnits(static_cast<const hx_UnitType&>(type), amount);
    if (GetItemCount(type) < amount) return false;
    // Each pass raises onChanged through TryRemoveItem, so removing 3 notifies listeners three
    // times, where TryGiveItems notifies once.
    for (int i = 0; i < amount; ++i) {
        if (!TryRemoveItem(type, 0)) return false;
    }
    return true;
}

bool hx_Inventory::TryRemoveUnits(const hx_UnitType& type, int amount) {
    if (RefuseAmount(amount, "remove units")) return false;
    hx_UnitBankInstance* bank = GetInternalUnitBank(type);
    if (bank == nullptr || bank->Count < amount) return false;
    // A bank that reaches 0 stays in the list, which is why HaveItem asks for a count above 0 and
    // not just for a bank.
    bank->Count -= amount;
    Refresh();
    return true;
}

int hx_Inventory::GetItemCount(const hx_ItemType& type) const {
    if (type.Kind() == hx_ItemKind::Unit) {
        const hx_UnitBankInstance* bank = GetInternalUnitBank(static_cast<const hx_UnitType&>(type));
        return bank != nullptr ? bank->Count : 0;
    }
    const auto ofType = [&](const auto& item) { return item->Type == &type; };
    return static_cast<int>(std::count_if(m_Items.begin(), m_Items.end(), ofType) +
                            std::count_if(m_UnitBanks.begin(), m_UnitBanks.end(), ofType));
}

bool hx_Inventory::HaveItem(const hx_ItemType& type, int id) const {
    if (type.Kind() == hx_ItemKind::Unit) return GetItemCount(type) > 0;
    return GetItem(type, id) != nullptr;
}

// The inventory keeps ownership: the pointer dangles once the item is removed or Reset runs.
hx_ItemInstance* hx_Inventory::GetItem(const hx_ItemType& type, int id) const {
    for (const auto& item : m_Items) {
        if (item->Type == &type && (id == 0 || item->ID == id)) return item.get();
    }
    for (const auto& bank : m_UnitBanks) {
        if (bank->Type == &type && (id == 0 || bank->ID == id)) return bank.get();
    }
    return nullptr;
}

hx_UnitBankInstance* hx_Inventory::GetInternalUnitBank(const hx_UnitType& type) const {
    for (const auto& bank : m_InternalBanks) {
        if (bank->UnitType == &type) return bank.get();
    }
    return nullptr;
}

// Holdings already above a new cap stay, as the cap only blocks later gives. A cap of 0 refuses
// every give of the type.
void hx_Inventory::SetItemCap(const hx_ItemType& type, int cap) {
    if (cap < UNLIMITED) {
        Debug::LogError("hx_Inventory on '" + GetGameObject().GetName() + "': refused cap " +
                        std::to_string(cap) + " for '" + type.GetName() +
                        "'; a cap is 0 or more, or UNLIMITED.");
        return;
    }
    m_Caps[&type] = cap;
}

int hx_Inventory::GetItemCap(const hx_ItemType& type) const {
    const auto it = m_Caps.find(&type);
    return it != m_Caps.end() ? it->second : UNLIMITED;
}

// Replaces any earlier save. Caps are not part of it, so they survive a Reset unchanged.
void hx_Inventory::SaveInitialState() {
    m_InitialItems.clear();
    m_InitialUnitBanks.clear();
    m_InitialInternalBanks.clear();
    for (const auto& item : m_Items) m_InitialItems.push_back({item->Type, nullptr, item->ID, 1});
    for (const auto& bank : m_UnitBanks)
        m_InitialUnitBanks.push_back({bank->Type, bank->UnitType, bank->ID, bank->Count});
    for (const auto& bank : m_InternalBanks)
        m_InitialInternalBanks.push_back({bank->Type, bank->UnitType, 0, bank->Count});
}

// Builds new instances and skips HasRoom, so a cap lowered since the save does not trim what comes
// back.
void hx_Inventory::Reset() {
    m_Items.clear();
    m_UnitBanks.clear();
    m_InternalBanks.clear();
    // An asset that is gone since the save is left out.
    for (const Saved& item : m_InitialItems) {
        if (item.type) m_Items.push_back(std::make_unique<hx_ItemInstance>(*item.type, item.id));
    }
    for (const Saved& saved : m_InitialUnitBanks) {
        if (!saved.type || !saved.unit) continue;
        // Capacity is not saved but read from the type again; the kind has to be tested before the
        // cast.
        const int capacity = saved.type->Kind() == hx_ItemKind::UnitBank
                                 ? static_cast<const hx_UnitBankType&>(*saved.type).Capacity
                                 : hx_UnitBankInstance::UNLIMITED;
        auto bank = std::make_unique<hx_UnitBankInstance>(*saved.type, *saved.unit, saved.id, capacity);
        bank->Count = saved.count;
        m_UnitBanks.push_back(std::move(bank));
    }
    for (const Saved& saved : m_InitialInternalBanks) {
        // The list was cleared above, so InternalBank makes a fresh bank, and the saved count is
        // assigned directly.
        if (saved.unit) InternalBank(*saved.unit).Count = saved.count;
    }
    Refresh();
}
