#pragma once
// Marks the lock picture over a locked choice; it has no behaviour of its own.

#include "platform/engine/behaviour.h"

class LockImage : public Behaviour {};
