#pragma once
// The online menu's play button: it brings up the connecting canvas, or the create-or-join canvas with it.

#include "platform/engine/behaviour.h"

class CanvasGroup;
class GameObject;

class PlayButton : public Behaviour {
public:
    Ref<GameObject> createJoinCanvas;
    Ref<GameObject> connectingCanvas;
    Ref<GameObject> currentRoomCanvas;
    ObjectRef lowAmmoWarning;  // kept for the scene; nothing reads them
    ObjectRef async;

    void OnPlayPressed();
    void OnCreateJoinPressed();
    void OnScreenShow() {}
    // Set the group's alpha, raycast blocking and interactivity; its object stays as it is.
    static void Show(CanvasGroup& group);
    static void Hide(CanvasGroup& group);
};
