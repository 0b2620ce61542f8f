/*
 * Dresses a player model along two paths. On waking, each part is dressed from its stored row and
 * the resulting pieces are joined into the outfit code; for a received code, all six rows are
 * checked before the first part changes. Both paths end in Dress, whose running count shows
 * whether anything was dressed since the last code. Fields maps a part to its members, so one body
 * of code serves all six parts.
 */
#include "shell/player_set_inventory.h"

#include <iterator>

#include "platform/core/log.h"
#include "platform/store/secure_prefs.h"
#include "shell/game_store.h"

namespace {
constexpr OutfitPart DRESSING_ORDER[] = {OutfitPart::Uniform,   OutfitPart::Head, OutfitPart::Goggles,
                                         OutfitPart::HelmetTop, OutfitPart::Mask, OutfitPart::Hood};
}  // namespace

// The pieces must be set before they are joined. A part dressed again later changes its own piece,
// but the code stays as it was until SetStringStream runs again.
void PlayerSetInventory::Awake() {
    GameStore::Init();
    for (OutfitPart part : DRESSING_ORDER) SetFromStore(part);
    SetStringStream();
}

// Joins in code order, which is not the dressing order: uniform 1, goggles 12, head 3, helmet top
// 99, mask 1 and hood 1 give "011203990101".
void PlayerSetInventory::SetStringStream() {
    uniformStream =
        bodyString + googlesString + headString + helmetTopString + helmetBottomString + hoodString;
}

void PlayerSetInventory::SetFromStore(OutfitPart part) {
    const std::string& key = this->*Fields(part).key;
    if (!SecurePrefs::HasKey(key)) {
        const int row = this->*Fields(part).defaultRow;
        // Stored even when the lists lack the row, so the next call finds the key and takes the
        // stored-row path instead.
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
        // The piece is left alone too, so the code goes on naming the row set before, or "99" if
        // there was none.
        return;
    }
    Dress(part, row);
    this->*Fields(part).piece = OutfitCode::Field(row);
}

bool PlayerSetInventory::StillShows(const std::string& stream) const {
    if (lastAppliedCode.empty() || stream != lastAppliedCode || Dressings() != dressingsAfterApply)
        return false;
    // The pieces and rows are public and can change without a dressing, which the count would not
    // show, so they are compared as well.
    for (size_t i = 0; i < OutfitCode::PART_COUNT; ++i) {
        const PartFields& fields = Fields(static_cast<OutfitPart>(i));
        // Within bounds because `stream` equals a code that Parse accepted, hence twelve digits.
        // For the head, i is 2 and the digits are at 4 and 5; "12" is read as 1 * 10 + 2.
        const std::string_view digits = std::string_view(stream).substr(2 * i, 2);
        if (this->*fields.piece != digits ||
            this->*fields.streamRow != (digits[0] - '0') * 10 + (digits[1] - '0'))
            return false;
    }
    return true;
}

bool PlayerSetInventory::SetByStream(const std::string& stream) {
    if (StillShows(stream)) {
        lastRefusedCode.reset();  // as after any good code
        return true;
    }
    std::string problem;
    const std::optional<OutfitCode::Rows> rows = OutfitCode::Parse(stream, &problem);
    // Stops at the first row that does not fit, before any part is dressed, so a refused code
    // never leaves the model half changed. Without rows the loop is skipped and `problem` holds
    // the parse error.
    for (size_t i = 0; rows && problem.empty() && i < OutfitCode::PART_COUNT; ++i) {
        const auto part = static_cast<OutfitPart>(i);
        if (!CanApply(part, (*rows)[i])) {
            problem = std::string("the ") + OutfitCode::Name(part) + " row " + std::to_string((*rows)[i]) +
                      " is not in its material lists";
        }
    }
    if (!problem.empty()) {
        // An empty optional differs from every string, even an empty one, so the first refusal is
        // always logged.
        if (stream != lastRefusedCode) {
            Debug::LogWarning("PlayerSetInventory: outfit code \"" + stream + "\" refused: " + problem +
                              "; the model keeps its look.");
        }
        lastRefusedCode = stream;
        return false;
    }
    lastRefusedCode.reset();  // a bad code sent again after a good one is a new change, said again
    for (size_t i = 0; i < OutfitCode::PART_COUNT; ++i) {
        const auto part = static_cast<OutfitPart>(i);
        this->*Fields(part).piece = OutfitCode::Field((*rows)[i]);
        this->*Fields(part).streamRow = (*rows)[i];
        Dress(part, (*rows)[i]);
    }
    lastAppliedCode = stream;
    // Taken after the loop because each Dress adds one. If the count was 6 before this code, 12 is
    // remembered; one more dressing makes it 13, and the same code is then applied in full again.
    dressingsAfterApply = Dressings();
    return true;
}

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
    // Checks only the number of entries. Their order must follow OutfitPart by hand, since the
    // part's value is the index.
    static_assert(std::size(FIELDS) == OutfitCode::PART_COUNT);
    return FIELDS[static_cast<size_t>(part)];
}
