#pragma once
// Marks the text of the offline finish screen that carries the result message.

#include "platform/engine/behaviour.h"

class InfoTextFinishedScreen : public Behaviour {};
