#pragma once
// Barrels that take the stored sound setting when they wake: the servo at 0.5 with sound on, silent with it
// off; without a stored setting the servo keeps its volume.

#include "combat/barrel_spinner.h"

class BarrelsRotate : public BarrelSpinner {
public:
    bool soundOn = true;

    void Awake() override;
};
