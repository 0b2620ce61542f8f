#pragma once
// The body animator of the local first-person player, told apart from other players' by its type.

#include "platform/fps/hx_body_animator.h"

class hx_FPBodyAnimator : public hx_BodyAnimator {};
