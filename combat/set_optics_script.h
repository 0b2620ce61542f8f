#pragma once
// The scope overlay's pictures: one object per optic, optic 1 first. SetOptics shows the picture of one
// optic and hides the others; 0 or an optic without a picture shows none.

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

class SetOpticsScript : public Behaviour {
public:
    std::vector<Ref<GameObject>> opticsObjects;

    void SetOptics(int opticsNumber);
};
