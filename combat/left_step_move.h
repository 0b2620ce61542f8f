#pragma once
// Marks the left side-step control of the touch rig; it has no behaviour of its own.

#include "platform/engine/behaviour.h"

class LeftStepMove : public Behaviour {};
