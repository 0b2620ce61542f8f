#pragma once
// Texts of the consent dialog (editor data).

#include <string>

#include "platform/engine/resources.h"

class GdprConsentData : public ScriptableObject {
public:
    std::string title;
    std::string aboveQuestion;
    std::string question;
    std::string additionalExplanation;
    std::string yesButtonText;
    std::string noButtonText;
};
