#pragma once
// Marks a possible start position of the player in an offline level; it has no behaviour of its own.

#include "platform/engine/behaviour.h"

class SpawnPoint : public Behaviour {};
