#pragma once
// Marks the root object of the in-match menu; its buttons find it among their parents to close it.

#include "platform/engine/behaviour.h"

class InGameMenu : public Behaviour {};
