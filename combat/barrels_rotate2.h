#pragma once
// Barrels whose servo is always at 0.5, whatever the sound setting.

#include "combat/barrel_spinner.h"

class BarrelsRotate2 : public BarrelSpinner {
protected:
    void AfterSpin() override;
};
