#pragma once
// Marks an ammunition label of the HUD; it has no behaviour of its own.

#include "platform/engine/behaviour.h"

class AmmoTextUI : public Behaviour {};
