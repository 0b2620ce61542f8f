#pragma once
// A button that opens the address its binding gives in the system browser (bound in the editor).

#include <string>

#include "platform/engine/behaviour.h"

class ShowGameInfo : public Behaviour {
public:
    void ShowInfo(const std::string& InfoURL);
};
