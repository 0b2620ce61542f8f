#pragma once
// Where the level is heard from. Headless nothing is heard; which listener is enabled says which view the
// player's sound follows, as the enabled camera says which view is drawn.

#include "platform/engine/behaviour.h"

class AudioListener : public Behaviour {};
