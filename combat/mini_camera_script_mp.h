#pragma once
// Marks the minimap camera of a match level; it has no behaviour of its own.

#include "platform/engine/behaviour.h"

class miniCameraScriptMP : public Behaviour {};
