#pragma once
// Marks the right side-step control of the touch rig; it has no behaviour of its own.

#include "platform/engine/behaviour.h"

class RightStepMove : public Behaviour {};
