#pragma once
// The touch-controls rig of a play scene: named buttons (held, down, up), named axes, named switch states
// that screens and controls read to know what is shown, and the pointer position. A driver or a test sets
// buttons and axes between frames and the frame that follows sees them; down and up are true for that one
// frame. A rig button is also held while a touch button under the rig that drives it is pressed (a toggle
// button: toggled). Switches change at once, since the game sets them for its own readers. A switch the rig
// has never been given reads as on; a button or axis it has never been given reads as released and 0.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/press_state.h"

class TouchButton;

class InputRig : public Behaviour {
public:
    // The package's cursor lock state: look components that follow the cursor move only while it is not None.
    enum class CursorLock { None, Locked, Confined };
    CursorLock cursorLock = CursorLock::Locked;
    // Whether the rig's cursor zones keep the look axes still while a finger is on them.
    bool cursorZonesBlockLook = true;

    bool GetSwitchState(std::string_view switchName) const;
    void SetSwitchState(std::string_view switchName, bool on);

    bool GetButton(std::string_view buttonName) const;
    bool GetButtonDown(std::string_view buttonName) const;
    bool GetButtonUp(std::string_view buttonName) const;
    float GetAxis(std::string_view axisName) const;
    Vector2 GetPointerPosition() const { return pointer; }

    // The driver's side: applied as the next frame begins.
    void PressButton(std::string_view buttonName);
    void ReleaseButton(std::string_view buttonName);
    void TapButton(std::string_view buttonName);
    void SetAxis(std::string_view axisName, float value);
    void SetPointerPosition(Vector2 position);

    // The enabled touch button under the rig whose object has this name, or null.
    TouchButton* FindTouchButton(std::string_view objectName) const;
    // Called by a touch button under the rig as it is enabled.
    void Register(TouchButton& button);

    void OnEnable() override;
    void OnDisable() override;

private:
    void BeginFrame();
    const PressState* Find(std::string_view buttonName) const;
    template <typename Test>
    bool AnyDriver(std::string_view buttonName, Test test) const;

    std::map<std::string, bool, std::less<>> switches;
    std::map<std::string, PressState, std::less<>> buttons;
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, float, std::less<>> queuedAxes;
    Vector2 pointer{0.0f, 0.0f};
    Vector2 queuedPointer{0.0f, 0.0f};
    std::vector<Ref<TouchButton>> touchButtons;  // registered while enabled; gone ones are skipped
};
