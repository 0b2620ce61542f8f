/*
 * Dresses a player model either from the stored rows or from a received code. On both paths
 * CanApply has to approve a row before Dress, which indexes the material lists unchecked. Awake
 * opens the store, dresses the parts one by one and then joins their pieces into uniformStream;
 * dressing a single part later updates its piece, but the joined code changes only when
 * SetStringStream runs again. SetByStream checks all six rows before it touches the model, so a
 * refused code leaves no part half changed.
 */
#include "shell/player_set_inventory.h"

#include <initializer_list>
#include <iterator>

#include "platform/core/log.h"
#include "platform/engine/renderer.h"
#include "platform/store/secure_prefs.h"
#include "shell/game_store.h"

namespace {
// Head comes before goggles here, unlike in the code. This order affects only the dressing, since
// SetStringStream joins the pieces by name.
constexpr OutfitPart DRESSING_ORDER[] = {OutfitPart::Uniform,   OutfitPart::Head, OutfitPart::Goggles,
                                         OutfitPart::HelmetTop, OutfitPart::Mask, OutfitPart::Hood};

bool InList(const PlayerSetInventory::Materials& list, int row) {
    // An empty list contains no row, so a part whose list was not filled can at most take the off
    // mark.
    return row >= 0 && static_cast<size_t>(row) < list.size();
}

void SetMaterials(const Ref<GameObject>& part, std::initializer_list<Ref<Material>> materials) {
    if (!part) return;
    // Replaces the renderer's whole material list, so the order of the arguments is the order of
    // its material slots. A part that is unset or has no renderer is skipped.
    if (auto* renderer = part->GetComponent<Renderer>()) renderer->materials.assign(materials);
}

void SetShown(const Ref<GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}
}  // namespace

void PlayerSetInventory::Awake() {
    // Comes first because SetFromStore reads and writes the secure preferences, which get their
    // password and salt here.
    GameStore::Init();
    for (OutfitPart part : DRESSING_ORDER) SetFromStore(part);
    SetStringStream();
}

void PlayerSetInventory::SetStringStream() {
    // The order must match OutfitPart, because Parse finds a part by its position. Pieces "01",
    // "02", "03", "99", "99" and "04" give "010203999904".
    uniformStream =
        bodyString + googlesString + headString + helmetTopString + helmetBottomString + hoodString;
}

void PlayerSetInventory::SetFromStore(OutfitPart part) {
    const std::string& key = this->*Fields(part).key;
    if (!SecurePrefs::HasKey(key)) {
        const int row = this->*Fields(part).defaultRow;
        // The default is stored even if this model turns out not to have it, so the next call
        // finds the key and takes the stored-row path below.
        SecurePrefs::SetInt(key, row);
        if (CanApply(part, row)) {
            Dress(part, row);
            this->*Fields(part).piece = OutfitCode::Field(row);
        } else {
            Debug::LogWarning(std::string("PlayerSetInventory: the default ") + OutfitCode::Name(part) +
                              " row " + std::to_string(row) + " is not in its material lists.");
        }
        SecurePrefs::Save();
        return;
    }
    const int row = SecurePrefs::GetInt(key);
    // An off part keeps its piece, which is "99" until a row was set; the head ignores the off mark.
    if (row == OutfitCode::OFF && (OutfitCode::Rule(part).canBeOff || part == OutfitPart::Head)) {
        if (OutfitCode::Rule(part).canBeOff) Dress(part, row);
        return;
    }
    if (!CanApply(part, row)) {
        Debug::LogWarning(std::string("PlayerSetInventory: the stored ") + OutfitCode::Name(part) + " row " +
                          std::to_string(row) + " is not in its material lists; the part is left as it is.");
        return;
    }
    Dress(part, row);
    this->*Fields(part).piece = OutfitCode::Field(row);
}

bool PlayerSetInventory::SetByStream(const std::string& stream) {
    std::string problem;
    const std::optional<OutfitCode::Rows> rows = OutfitCode::Parse(stream, &problem);
    // Runs only for a well-formed code and stops at the first row that does not fit, so the log
    // line names one problem.
    for (size_t i = 0; rows && problem.empty() && i < OutfitCode::PART_COUNT; ++i) {
        const auto part = static_cast<OutfitPart>(i);
        if (!CanApply(part, (*rows)[i])) {
            problem = std::string("the ") + OutfitCode::Name(part) + " row " + std::to_string((*rows)[i]) +
                      " is not in its material lists";
        }
    }
    if (!problem.empty()) {
        // An empty optional differs from every string, even an empty one, so the first refusal is
        // logged whatever the code was.
        if (stream != lastRefusedCode) {
            Debug::LogWarning("PlayerSetInventory: outfit code \"" + stream + "\" refused: " + problem +
                              "; the model keeps its look.");
        }
        lastRefusedCode = stream;
        return false;
    }
    lastRefusedCode.reset();  // a bad code sent again after a good one is a new change, said again
    // Every row has passed CanApply by now, so this loop cannot stop halfway and leave the model
    // in a mix of two outfits.
    for (size_t i = 0; i < OutfitCode::PART_COUNT; ++i) {
        const auto part = static_cast<OutfitPart>(i);
        this->*Fields(part).piece = OutfitCode::Field((*rows)[i]);
        this->*Fields(part).streamRow = (*rows)[i];
        Dress(part, (*rows)[i]);
    }
    return true;
}

bool PlayerSetInventory::CanApply(OutfitPart part, int row) const {
    if (row == OutfitCode::OFF && OutfitCode::Rule(part).canBeOff) return true;
    switch (part) {
        case OutfitPart::Uniform:
            // One uniform row picks from four lists at once, so the shortest sets the limit: with
            // 13, 13, 13 and 12 entries, row 12 is refused.
            return InList(bodyMaterials, row) && InList(armsMaterials, row) &&
                   InList(magazinesMaterials, row) && InList(propsMaterials, row);
        case OutfitPart::Goggles:
            return InList(googlesMaterials, row);
        case OutfitPart::Head:
            return InList(headMaterials, row);
        case OutfitPart::HelmetTop:
        case OutfitPart::Mask:
            // Helmet top and mask draw on the same list, so a given row means the same material on
            // both.
            return InList(helmetMaterials, row);
        case OutfitPart::Hood:
            return InList(hoodMaterials, row);
        case OutfitPart::Count:
            break;
    }
    return false;
}

void PlayerSetInventory::Dress(OutfitPart part, int row) {
    const bool on = row != OutfitCode::OFF;
    // For the off mark this is 99, which the parts that can be off never use as an index, since
    // they read their list only when on is true.
    const auto at = static_cast<size_t>(row);
    switch (part) {
        case OutfitPart::Uniform:
            SetMaterials(body, {bodyMaterials[at], armsMaterials[at]});
            SetMaterials(props, {magazinesMaterials[at], propsMaterials[at]});
            return;
        case OutfitPart::Goggles:
            SetShown(googles, on);
            if (on) SetMaterials(googles, {googlesMaterials[at]});
            return;
        case OutfitPart::Head:
            SetMaterials(head, {headMaterials[at]});
            return;
        case OutfitPart::HelmetTop:
            SetShown(helmetTop, on);
            SetShown(helmetLight, on);
            if (on) {
                SetMaterials(helmetTop, {helmetMaterials[at]});
                SetMaterials(helmetLight, {helmetMaterials[at]});
            }
            return;
        case OutfitPart::Mask:
            SetShown(helmetBottom, on);
            if (on) SetMaterials(helmetBottom, {helmetMaterials[at]});
            return;
        case OutfitPart::Hood:
            SetShown(hood, on);
            if (on) SetMaterials(hood, {hoodMaterials[at]});
            return;
        case OutfitPart::Count:
            return;
    }
}

// Gives the member pointers of a part, applied as this->*Fields(part).key, so the store and stream
// code can treat all six parts alike.
const PlayerSetInventory::PartFields& PlayerSetInventory::Fields(OutfitPart part) {
    using P = PlayerSetInventory;
    // In code order.
    static constexpr PartFields FIELDS[] = {
        {&P::bodyKey, &P::defBodySet, &P::bodyString, &P::bodyStream},
        {&P::googlesKey, &P::defGooglesSet, &P::googlesString, &P::googlesStream},
        {&P::headKey, &P::defHeadSet, &P::headString, &P::headStream},
        {&P::helmetTopKey, &P::defHelmetTopSet, &P::helmetTopString, &P::helmetTopStream},
        {&P::helmetBottomKey, &P::defHelmetBottomSet, &P::helmetBottomString, &P::helmetBottomStream},
        {&P::hoodKey, &P::defHoodSet, &P::hoodString, &P::hoodStream},
    };
    // Catches a missing or extra entry but not two swapped ones, which would make one part use
    // another's key and piece.
    static_assert(std::size(FIELDS) == OutfitCode::PART_COUNT);
    return FIELDS[static_cast<size_t>(part)];
}
