#pragma once
// The leave-the-level button. A press reports the high score and has the score manager store the progress;
// in a match it then leaves once per level (the loading view on, the wheel button off, the room and the
// room chat disconnected), offline it zeroes the offline scores and goes to the single-player menu. One
// press acts once, however long it is held.

#include "combat/touch_press_edge.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/touch/touch_button.h"

class MPMenuFromGame : public Behaviour {
public:
    bool isMultiplay = false;
    Ref<GameObject> blackLoadingCamera;
    Ref<GameObject> buttonShowWheel;
    bool disconnected = false;  // this level's match was left already

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void LeaveMatch();

    Ref<TouchButton> button;
    TouchPressEdge press;
};
