#pragma once
// The minimap package's component as a match level holds it: the map's camera and overlay live on its
// object. Leaving online play destroys that object with the match.

#include "platform/engine/behaviour.h"

class MiniMap : public Behaviour {};
