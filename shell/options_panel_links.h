#pragma once
// The policy addresses of the options and sign-in panels (editor data).

#include <string>

#include "platform/engine/resources.h"

class OptionsPanelLinks : public ScriptableObject {
public:
    std::string termsOfService;
    std::string privacyPolicy;
    std::string legalNotices;
    std::string helpCenter;
};
