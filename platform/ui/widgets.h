#pragma once
// The retained UI controls. Tests and the driver press them through Click(), which behaves as a touch:
// nothing happens on an inactive, disabled or non-interactable control or under a group that blocks it. A
// pointer click that the event system delivers to a button or toggle presses it the same way.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/core/device_event.h"
#include "platform/core/event.h"
#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/pointer_click_handler.h"
#include "platform/ui/text_generator.h"

using UiEvent = Event<>;

class Selectable : public Behaviour {
public:
    bool interactable = true;
    // Whether a touch on this control would reach it now.
    bool IsInteractable() const;
    // Makes this control the event system's selected object, as a press on it does.
    void Select();
};

class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent onClick;
    // Every button click of the device, with the clicked button's object name, after the button's own
    // onClick: for code that answers buttons by name rather than being bound to each one.
    static const DeviceEvent<const std::string&> AnyClicked;
    // A handler on AnyClicked for the clicks of the buttons named `buttonName` only.
    static Subscription AddClickOfName(const Object* owner, std::string buttonName,
                                       std::function<void()> handler);
    // Presses the button as a touch would; returns whether it reacted.
    bool Click();
    void OnPointerClick(const PointerEventData& click) override;
};

class Toggle : public Selectable, public PointerClickHandler {
public:
    Event<bool> onValueChanged;
    bool IsOn() const { return isOn; }
    // Changes the value and announces it when it changed.
    void SetIsOn(bool on);
    // Sets the value without announcing it (as an editor value would).
    void SetIsOnWithoutNotify(bool on) { isOn = on; }
    bool Click();
    void OnPointerClick(const PointerEventData& click) override;

private:
    bool isOn = false;
};

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Event<float> onValueChanged;
    float Value() const { return value; }
    void SetValue(float v);  // clamped; announced when it changed

private:
    float value = 0.0f;
};

// A scroll bar: its handle's position along the track (value) and its length as a share of the track
// (size), both 0 to 1. A list's bar sizes its handle by the share of the content in view; a bar can also
// just show a 0 to 1 amount by its handle's size.
class Scrollbar : public Selectable {
public:
    Event<float> onValueChanged;
    float Value() const { return value; }
    void SetValue(float v);  // clamped; announced when it changed
    float Size() const { return size; }
    void SetSize(float s);  // clamped

private:
    float value = 0.0f;
    float size = 0.2f;
};

// A list chooser: one of its option texts is chosen at a time.
class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Event<int> onValueChanged;

    int Value() const { return value; }
    // Chooses the entry (clamped to the list) and announces it when it changed.
    void SetValue(int index);
    // Chooses the entry without announcing it (as restoring a stored value does).
    void SetValueWithoutNotify(int index);
    // The chosen entry's text; empty for an empty list.
    std::string CaptionText() const;
    // Picks an entry as a player would; returns whether the chooser reacted.
    bool Choose(int index);

private:
    int Clamp(int index) const;
    int value = 0;
};

// Plain or marked-up text (RichTextMarkup), kept as written.
//
// It is laid out by TextGenerator in its fixed-advance font, so a test can point at a character: each shown
// character (the text without its tags when richText is on) fills a cell fontSize * TextGenerator::ADVANCE
// wide and fontSize high, one unit a pixel. The first cell's top-left corner is the text's position;
// characters run along +x and lines go down (-y). A line break takes the cell at the end of its line; when
// `width` is above 0 lines also wrap at it, between words where they can.
class Text : public Behaviour {
public:
    std::string text;
    float fontSize = 14.0f;
    float width = 0.0f;  // 0: lines end only at line breaks
    Color color;
    bool richText = true;
    bool raycastTarget = true;  // the event system's raycast hits it (see EventSystem)

    // What the text shows: the text itself, or without its tags when richText is on.
    std::string Shown() const;
    // The settings the text is laid out with, for a generator that must agree with what is shown.
    TextGenerationSettings GenerationSettings() const;
    // The index in Shown() (in characters) of the character whose cell holds the world point; -1 when no
    // cell does.
    int CharacterIndexAt(Vector2 point) const;
    // The world point at the middle of the cell of character `index` of Shown(); the text's position when
    // there is no such character.
    Vector2 CharacterCenter(int index) const;
};

class Image : public Behaviour {
public:
    std::string sprite;  // sprite name
    float fillAmount = 1.0f;
    Color color;
    bool preserveAspect = false;  // the sprite keeps its aspect inside the rectangle
    bool raycastTarget =
        true;  // the event system's raycast hits it, even fully transparent (see EventSystem)
};

class InputField : public Selectable {
public:
    enum class ContentType { STANDARD, PASSWORD };
    ContentType contentType = ContentType::STANDARD;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    // Types the text as a player would and ends the edit.
    void Type(std::string value);
    // What the field shows: the text, or one '*' per character when masked.
    std::string Displayed() const;
    void ForceLabelUpdate() { ++redraws; }
    int Redraws() const { return redraws; }

private:
    std::string text;
    int redraws = 0;
};
