/*
 * Compares the two numbers with the pair it last handled, so the label's string is built only on a
 * change.
 */
#include "combat/ammo_text_tova.h"

#include <string>
#include "platform/engine/game_object.h"

void AmmoTextTOVA::OnEnable() {
    uiTextComponent = GetComponent<Text>();
    // Forgets the pair, so the next Update writes the label again even if the numbers stayed the
    // same.
    oldAmmo = UNSEEN;
    oldAmmo2 = UNSEEN;
}

void AmmoTextTOVA::Update() {
    if (ammoGui == oldAmmo && ammoGui2 == oldAmmo2) return;
    if (uiTextComponent) {
        uiTextComponent->text = showMags
                                    ? "Ammo : " + std::to_string(ammoGui) + " / " + std::to_string(ammoGui2)
                                    : "Ammo : " + std::to_string(ammoGui2);
    }
    oldAmmo = ammoGui;
    oldAmmo2 = ammoGui2;
}
