/*
 * Converts the id list to and from JSON text. Blank text and an object without the key both read
 * as an empty list; any other mismatch refuses the whole text and gives the reason through
 * `problem`.
 */
#include "meta/ids_container.h"

#include <nlohmann/json.hpp>

namespace {
constexpr const char* SAVED_IDS = "savedIds";

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}
}  // namespace

std::string IdsContainer::ToJson() const {
    nlohmann::json record = nlohmann::json::object();
    record[SAVED_IDS] = savedIds;
    return record.dump();
}

std::optional<IdsContainer> IdsContainer::FromJson(std::string_view text, std::string* problem) {
    auto fail = [problem](const char* why) -> std::optional<IdsContainer> {
        if (problem != nullptr) *problem = why;
        return std::nullopt;
    };
    if (IsBlank(text)) return IdsContainer{};
    // The false turns parse exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (record.is_discarded()) return fail("it is not JSON");
    if (!record.is_object()) return fail("it is not a JSON object");
    const auto ids = record.find(SAVED_IDS);
    if (ids == record.end()) return IdsContainer{};
    if (!ids->is_array()) return fail("\"savedIds\" is not an array");
    IdsContainer container;
    for (const nlohmann::json& id : *ids) {
        // One wrong entry refuses everything: for ["a", 1] the result is nothing, not a list
        // holding "a".
        if (!id.is_string()) return fail("\"savedIds\" holds something other than texts");
        container.savedIds.push_back(id.get<std::string>());
    }
    return container;
}
