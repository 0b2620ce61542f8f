#pragma once
// The match's exit button: leaves online play through the connection, which tears the match down and
// loads the disconnect scene. A tap without a connection, or while the connection is already going, is
// logged and does nothing, so a double tap leaves once.
//   EditorListeners::Keep(*button, button->onClick.Add(exit, &ExitButton::Exit));

#include "platform/engine/behaviour.h"

class ExitButton : public Behaviour {
public:
    void Exit();
};
