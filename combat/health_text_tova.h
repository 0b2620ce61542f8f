#pragma once
// Marks the weapon pack's health label; it has no behaviour of its own.

#include "platform/engine/behaviour.h"

class HealthTextTOVA : public Behaviour {};
