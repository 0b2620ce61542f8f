#pragma once
// A level's button in the shooting-range chooser. The level is open when its key is stored as 1 in the
// encrypted profile: then the lock picture (the child with the LockImage marker) is hidden and a click loads
// the scene of the same name. A locked level's button does nothing.

#include <string>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/engine/behaviour.h"

class Button;

class ShootRangeLevelButtons : public Behaviour {
public:
    Ref<Button> buttonComponent;
    std::string levelKey;  // the level's stored key, which is also its scene name

    void Start() override;
    void HandleClick();
    // Whether the level's key is stored as 1.
    bool Unlocked() const;

private:
    Subscription onClick;
};
