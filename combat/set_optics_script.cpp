/*
 * Optic n sits at index n - 1, so SetOptics(2) activates index 1 alone.
 */
#include "combat/set_optics_script.h"

void SetOpticsScript::SetOptics(int opticsNumber) {
    for (size_t i = 0; i < opticsObjects.size(); ++i) {
        if (opticsObjects[i]) opticsObjects[i]->SetActive(static_cast<int>(i) + 1 == opticsNumber);
    }
}
