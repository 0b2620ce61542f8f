#pragma once
// One line of a channel view: the sender in bold and the message, each in its own colour, the sender left
// out when it wrote the line before too. Emoticon tags in the message become placeholder characters with
// small images laid over them once the line's text is laid out; a click on the line opens a private channel
// with its sender. Sender and message come from other players: both are escaped before the line adds its
// own markup, and only the message is searched for emoticons.

#include <string>
#include <string_view>
#include <vector>

#include "chat/chat_behaviour_ui.h"
#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/core/value.h"
#include "platform/ui/pointer_click_handler.h"
#include "platform/ui/text_generator.h"

class GameObject;
class Text;

namespace Parlay {

class ChatChannelMessageUI : public ChatBehaviourUI, public PointerClickHandler {
public:
    struct Emoticon {
        std::string Tag;     // matched without regard to letter case; an empty tag matches nothing
        std::string Sprite;  // sprite name
        int CharWidth = 1;   // characters the placeholder takes (below 1: taken as 1)
    };

    // Where an emoticon's square image goes, in units from the text rectangle's bottom-left corner: its
    // left edge at position.x, its middle at position.y.
    struct Placement {
        Vector2 position{0.0f};
        float size = 0.0f;
    };

    struct GeneratedEmoticon {
        int Index = 0;   // the placeholder's first character (UTF-8 character, markup counted) in the line
        int Length = 0;  // = the emoticon's CharWidth
        std::string Sprite;
        Ref<GameObject> Object;  // "Emoticon" under the text, made when the image is first placed
        Placement Placed;        // where the image went last
    };

    // The line's final text and its placeholders.
    struct Line {
        std::string text;
        std::vector<GeneratedEmoticon> emoticons;
    };

    std::vector<Emoticon> Emoticons;  // in priority order
    Ref<::Text> Text;                 // the line's text element (rich text)
    std::string MessageFormat = "{0}: {1}";
    Color SenderColor;  // white
    Color MessageColor;
    bool OpenPrivateChatWithSenderAfterClick = true;
    std::string Sender;
    Value Message;

    void Awake() override;
    void Update() override;
    void OnPointerClick(const PointerEventData& click) override;

    void SetData(const std::string& sender, const Value& message, bool hideSender);
    // Replaces the emoticon tags of `str` by placeholders and records them; the text is taken as it stands.
    std::string ParseEmoticons(const std::string& str);
    // Lays the text out for the text element's size and puts each emoticon's image over its placeholder.
    void GenerateEmoticons();

    const std::vector<GeneratedEmoticon>& GeneratedEmoticons() const { return generatedEmoticons; }

    // The rules of a line, without a device: what SetData shows, and where an image goes.
    static Line ComposeLine(const std::string& sender, const std::string& message, bool hideSender,
                            Color senderColor, Color messageColor, std::string_view format,
                            const std::vector<Emoticon>& table);
    // "#RRGGBBAA", each channel times 255 and truncated (clamped to 0-255).
    static std::string ColorHex(Color color);
    // False, with nothing placed, when the layout has no such characters.
    static bool Place(const TextGenerator& layout, int index, int length, Placement& placement);

private:
    // The size the emoticons are placed for: the text's rectangle, or without one its wrap width and its
    // laid-out height.
    Vector2 TextSize() const;
    // The object's component of type T, added when it has none.
    template <typename T>
    static T& Ensure(GameObject& object);

    std::vector<GeneratedEmoticon> generatedEmoticons;
    Vector2 generatedSize{-1.0f};  // below 0: not placed since the text last changed
};

}  // namespace Parlay
