#pragma once
// A test component: when enabled it makes a table with "BodyCode" the local player's property table, on
// this device only (nothing is sent).

#include "platform/core/value.h"
#include "platform/engine/behaviour.h"

class CustomPlayerProperty : public Behaviour {
public:
    static constexpr const char* BODY_CODE_KEY = "BodyCode";
    static constexpr const char* BODY_CODE = "01020304";
    ValueMap _myCustomProperties;
    void OnEnable() override;
};
