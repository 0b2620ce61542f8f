#pragma once
// The outfit code: the six outfit parts' rows as twelve decimal digits, two per part in the order uniform,
// goggles, head, helmet top, mask, hood ("01" for row 1, "12" for row 12). Rows run from 0 to 98; 99 marks
// a part switched off, which only goggles, helmet top, mask and hood can be. A code from another peer is
// read only when it has exactly that form.

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

enum class OutfitPart { Uniform, Goggles, Head, HelmetTop, Mask, Hood, Count };

constexpr const char* OUTFIT_PART_NAMES[] = {"uniform", "goggles", "head", "helmet top", "mask", "hood"};
static_assert(std::size(OUTFIT_PART_NAMES) == static_cast<size_t>(OutfitPart::Count));

struct OutfitPartRule {
    const char* key;  // the stored row
    bool canBeOff;
    int defaultRow;  // stored on the first dressing
};

class OutfitCode {
public:
    static constexpr size_t PART_COUNT = static_cast<size_t>(OutfitPart::Count);
    static constexpr size_t LENGTH = 2 * PART_COUNT;
    static constexpr int OFF = 99;  // ConstanteMoje::LOCKED_INVENTORY
    static constexpr const char* UNBUILT = "010101010101";

    // In code order.
    static constexpr std::array<OutfitPartRule, PART_COUNT> PARTS = {{
        {"UniformKey", false, 1},
        {"GooglKey", true, 1},
        {"HeadKey", false, 1},
        {"HelmetKey", true, 1},
        {"MaskKey", true, 1},
        {"HoodKey", true, 1},
    }};

    using Rows = std::array<int, PART_COUNT>;

    static const OutfitPartRule& Rule(OutfitPart part) { return PARTS[static_cast<size_t>(part)]; }
    static const char* Name(OutfitPart part) { return OUTFIT_PART_NAMES[static_cast<size_t>(part)]; }

    // A row's two digits; empty for a row outside 0 to 99.
    static std::string Field(int row);
    // The six rows of a well-formed code; otherwise nothing, and `problem` (when given) says why.
    static std::optional<Rows> Parse(std::string_view code, std::string* problem = nullptr);
};

// The six parts' stored keys, as editor values of the behaviours that read or write them.
struct OutfitKeyNames {
    std::string bodyKey = OutfitCode::Rule(OutfitPart::Uniform).key;
    std::string googlesKey = OutfitCode::Rule(OutfitPart::Goggles).key;
    std::string headKey = OutfitCode::Rule(OutfitPart::Head).key;
    std::string helmetTopKey = OutfitCode::Rule(OutfitPart::HelmetTop).key;
    std::string helmetBottomKey = OutfitCode::Rule(OutfitPart::Mask).key;
    std::string hoodKey = OutfitCode::Rule(OutfitPart::Hood).key;
};
