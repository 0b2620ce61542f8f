#pragma once
// The ragdoll of a player's body: the framework lets the body go limp through it when the player dies. It
// works only while enabled, and is switched on and off with the body's animators, so a body that is not yet
// animated (a freshly made puppet) does not fall as a ragdoll either. Headless, its enabled state is all the
// rest of the system reads.

#include "platform/engine/behaviour.h"

class hx_RagdollHandler : public Behaviour {};
