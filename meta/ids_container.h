#pragma once
// The stored list of achievements unlocked while their report failed: the JSON object
// {"savedIds":["id", ...]}. Reading never trusts the stored text: anything but that shape is refused.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct IdsContainer {
    std::vector<std::string> savedIds;

    std::string ToJson() const;
    // The list in `text`; a blank text is an empty list. Nothing (and `problem`, when given) for a text of
    // another shape.
    static std::optional<IdsContainer> FromJson(std::string_view text, std::string* problem = nullptr);
};
