#pragma once
// The nickname field of the options screen. On the first start it makes up a name ("player" and six
// digits) and stores it; the placeholder shows the stored name. The end of editing takes the typed text,
// and the save button stores it as the nickname the connection uses online (see PlayerNickname: a name
// is cleaned first, and one with nothing left is not stored).

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/ui/widgets.h"

class SavePlayerName : public Behaviour {
public:
    static constexpr int RANDOM_FROM = 123456;  // the made-up name's number, up to but not including
    static constexpr int RANDOM_TO = 987654;

    Ref<InputField> nameInputObj;  // editor values
    Ref<Text> placeHolderObj;
    std::string nameOfPlayer;
    std::string storedName;
    int randomPlayer = 0;

    void Start() override;
    // The input's end of editing.
    void FinishedInput();
    void ChangeName();
};
