#pragma once
// How the pack's breakable things go: what they leave (pieces, rewards, a dead body) is created where they
// stand, turned as they are, and they are removed at the end of the frame.

#include <span>

#include "platform/engine/object_template.h"

class GameObject;

namespace PackBreakage {

// Creates every template that names one at the object's position and rotation, then destroys the object.
void ReplaceWith(GameObject& object, std::span<const ObjectTemplate> remains);

}  // namespace PackBreakage
