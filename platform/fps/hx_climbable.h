#pragma once
// Marks a ladder or wall the player can climb: a climbing player is held at its position, facing along its
// parent's rotation.

#include "platform/engine/behaviour.h"

class hx_Climbable : public Behaviour {};
