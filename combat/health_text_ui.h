#pragma once
// Marks a health label of the HUD; it has no behaviour of its own.

#include "platform/engine/behaviour.h"

class HealthTextUI : public Behaviour {};
