#pragma once
// Marks the HUD's coin label; the score manager writes it.

#include "platform/engine/behaviour.h"

class MoneyScoreText : public Behaviour {};
