#pragma once
// The listeners an editor wires between objects (a button's click calling a behaviour on another object):
// the object they are kept on holds them, so they go with it, and each is skipped once its target is gone.
//   EditorListeners::Keep(*button, button->onClick.Add(menu, &LeaveRoomMenu::OnClick_LeaveRoom));

#include <cstddef>
#include <vector>

#include "platform/core/subscription.h"
#include "platform/engine/component.h"

class EditorListeners : public Component {
public:
    // Keeps `listener` for the life of `holder`, adding the holder's listener list when it has none.
    static void Keep(GameObject& holder, Subscription listener);

    std::size_t Count() const { return held.size(); }

private:
    std::vector<Subscription> held;
};
