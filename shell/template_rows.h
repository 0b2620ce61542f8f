#pragma once
// The rows of a list screen, each a copy of the editor's row template under the list's content panel.

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/world.h"

// A copy of `pref` under `parent` and its Row component; null, with a log line naming `owner`, when the
// template makes none (the copy is then removed).
template <typename Row>
Row* MakeRow(const ObjectTemplate& pref, Transform* parent, const char* owner) {
    Ref<GameObject> copy = pref.Instantiate(parent, false);
    Row* row = copy ? copy->GetComponent<Row>() : nullptr;
    if (row == nullptr) {
        Debug::LogWarning(std::string(owner) + ": the row template \"" + pref.Name() +
                          "\" makes no row; the list is not shown.");
        if (copy) copy->OwnerWorld().Destroy(copy.Get());
    }
    return row;
}

template <typename Row>
void RemoveRows(std::vector<Ref<Row>>& rows) {
    for (const Ref<Row>& row : rows) {
        if (row) row->GetGameObject().OwnerWorld().Destroy(&row->GetGameObject());
    }
    rows.clear();
}
