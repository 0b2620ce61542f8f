#pragma once
// An ammunition label kept for the scenes that carry it: it writes "Ammo : rounds / clips" (or only the
// clips with showMags off) whenever one of the two numbers changed. Nothing in the game sets them.

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/widgets.h"

class AmmoTextTOVA : public Behaviour {
public:
    static constexpr int UNSEEN = -512;  // remembered before anything was written

    int ammoGui = 0;
    int ammoGui2 = 0;
    bool showMags = true;
    int oldAmmo = UNSEEN;
    int oldAmmo2 = UNSEEN;
    Color textColor;
    Ref<Text> uiTextComponent;  // its own object's text, taken when enabled

    void OnEnable() override;
    void Update() override;
};
