/*
 * Turns a sender and a message into one line of rich text whose emoticons are images laid over
 * blank placeholders. SetData caps, escapes and composes the text and records each placeholder's
 * character index and length, but creates no image. Update watches the text's size and, when it
 * differs from the one last handled, lays the text out, finds where each placeholder fell and puts
 * its image there. The records fit only the text they were composed with, so the two must be
 * replaced together.
 */
#include "chat/chat_channel_message_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chat/chat_markup.h"
#include "chat/chat_ui.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text_markup.h"
#include "platform/ui/widgets.h"

namespace Parlay {
namespace {
// U+00A0, no-break space: the placeholder's ends, so a line never breaks at them.
constexpr std::string_view WHITE_CHARACTER = "\xC2\xA0";

// A run of the message: text as it stands, or an emoticon whose tag stood there.
struct Piece {
    // A view into the text given to SplitAtEmoticons, which must outlive the pieces.
    std::string_view text;
    // Points into the emoticon table, so the table must not change while pieces are in use.
    const ChatChannelMessageUI::Emoticon* emoticon = nullptr;
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // ASCII only, so a UTF-8 sequence is never changed.
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Splits `text` at the emoticon tags. At each step the earliest match wins, then the longer tag, then the
// earlier entry; the search goes on after the tag, so what replaces it is never searched.
std::vector<Piece> SplitAtEmoticons(std::string_view text,
                                    const std::vector<ChatChannelMessageUI::Emoticon>& table) {
    // The search runs on this copy and the cuts are made in the original. Both have the same
    // length byte for byte, so an offset found in one holds in the other.
    const std::string lower = Lower(text);
    std::vector<std::string> tags;
    // Empty tags are kept too, so that k means the same entry in all the lists.
    for (const auto& entry : table) tags.push_back(Lower(entry.Tag));
    // Each tag's next match at or after the search start; recomputed only once the start passes it.
    std::vector<size_t> next(table.size(), 0);
    std::vector<bool> known(table.size(), false);
    std::vector<Piece> pieces;
    size_t start = 0;
    while (start < lower.size()) {
        size_t bestAt = std::string::npos;
        size_t best = 0;
        for (size_t k = 0; k < tags.size(); ++k) {
            // An empty tag would match at every position without moving `start`, and the loop
            // would not end.
            if (tags[k].empty()) continue;
            // A tag once not found is not searched for again: it cannot appear from a later start
            // either.
            if (!known[k] || (next[k] != std::string::npos && next[k] < start)) {
                next[k] = lower.find(tags[k], start);
                known[k] = true;
            }
            if (next[k] == std::string::npos) continue;
            // With the tags ":)" and ":))", both match "a:)) b" at 1 and the longer wins, giving
            // "a", ":))" and " b". The strict comparison lets the earlier entry keep a tie in
            // length.
            if (bestAt == std::string::npos || next[k] < bestAt ||
                (next[k] == bestAt && tags[k].size() > tags[best].size())) {
                bestAt = next[k];
                best = k;
            }
        }
        if (bestAt == std::string::npos) break;
        if (bestAt > start) pieces.push_back(Piece{.text = text.substr(start, bestAt - start)});
        pieces.push_back(Piece{.text = text.substr(bestAt, tags[best].size()), .emoticon = &table[best]});
        start = bestAt + tags[best].size();  // a tag is never empty, so the search moves on
    }
    if (start < text.size()) pieces.push_back(Piece{.text = text.substr(start)});
    return pieces;
}

// At least 1, because Place() refuses a placeholder without characters.
int PlaceholderWidth(const ChatChannelMessageUI::Emoticon& emoticon) {
    return std::max(1, emoticon.CharWidth);
}

// Width 1 gives one no-break space, 2 gives two, and 4 gives two plain spaces between them. The
// result has `width` characters but more bytes, as a no-break space takes two.
std::string Placeholder(int width) {
    std::string placeholder(WHITE_CHARACTER);
    for (int i = 1; i < width - 1; ++i) placeholder += ' ';
    if (width > 1) placeholder += WHITE_CHARACTER;
    return placeholder;
}

// Appends the pieces to `out`, each text through `escape`, recording each placeholder with its character
// index in `out`.
template <typename Escape>
void AppendPieces(const std::vector<Piece>& pieces, Escape escape, std::string& out,
                  std::vector<ChatChannelMessageUI::GeneratedEmoticon>& emoticons) {
    for (const Piece& piece : pieces) {
        if (!piece.emoticon) {
            out += escape(piece.text);
            continue;
        }
        const int width = PlaceholderWidth(*piece.emoticon);
        ChatChannelMessageUI::GeneratedEmoticon emoticon;
        // Taken before the placeholder is appended, so it is the index of its first character; it
        // counts characters, not bytes, because Place() uses it to index the laid-out characters.
        emoticon.Index = RichTextMarkup::CharacterCount(out);
        emoticon.Length = width;
        emoticon.Sprite = piece.emoticon->Sprite;
        emoticons.push_back(std::move(emoticon));
        out += Placeholder(width);
    }
}

}  // namespace

std::string ChatChannelMessageUI::ColorHex(Color color) {
    auto channel = [](float value) {
        const float scaled = value * 255.0f;
        // Converting a NaN to int is undefined, so a value that is not finite becomes 0. The
        // others are clamped and cut, not rounded: 0.5 gives 127.5, written as 7F.
        return std::isfinite(scaled) ? static_cast<int>(std::clamp(scaled, 0.0f, 255.0f)) : 0;
    };
    // Room for '#', eight digits and the terminating zero; the clamp keeps each channel to two
    // digits.
    char hex[10];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b),
                  channel(color.a));
    return hex;
}

ChatChannelMessageUI::Line ChatChannelMessageUI::ComposeLine(const std::string& sender,
                                                             const std::string& message, bool hideSender,
                                                             Color senderColor, Color messageColor,
                                                             std::string_view format,
                                                             const std::vector<Emoticon>& table) {
    Line body;
    body.text = "<color=" + ColorHex(messageColor) + ">";
    // The message is split before it is escaped, so nothing the escaping changes can make or break
    // a tag.
    AppendPieces(SplitAtEmoticons(message, table), ChatMarkup::Escape, body.text, body.emoticons);
    body.text += "</color>";
    // A hidden sender drops the whole format, including any text it has around the message.
    if (hideSender) return body;

    const std::string senderPart =
        "<color=" + ColorHex(senderColor) + "><b>" + ChatMarkup::Escape(sender) + "</b></color>";
    Line line;
    bool bodyPlaced = false;
    // Only the format is scanned, never what was inserted, so a "{1}" inside a sender's name is
    // not replaced.
    for (size_t at = 0; at < format.size();) {
        if (format.substr(at).starts_with("{0}")) {
            line.text += senderPart;
            at += 3;
        } else if (format.substr(at).starts_with("{1}")) {
            // The images go over the first copy of the message only.
            if (!bodyPlaced) {
                // The body's indexes count from its own start. If five characters stand before it,
                // an emoticon at 2 moves to 7.
                const int offset = RichTextMarkup::CharacterCount(line.text);
                for (GeneratedEmoticon emoticon : body.emoticons) {
                    emoticon.Index += offset;
                    line.emoticons.push_back(emoticon);
                }
                bodyPlaced = true;
            }
            line.text += body.text;
            at += 3;
        } else {
            // Copied without escaping, a lone brace included, so the format may carry markup of
            // its own.
            line.text += format[at++];
        }
    }
    return line;
}

bool ChatChannelMessageUI::Place(const TextGenerator& layout, int index, int length, Placement& placement) {
    const auto& characters = layout.Characters();
    const auto& lines = layout.Lines();
    const float perUnit = layout.PixelsPerUnit();
    // Subtracting the length keeps a large index from overflowing: with 10 characters and length
    // 3, index 7 is the last that fits. On failure `placement` is left as it was.
    if (index < 0 || length < 1 || index > layout.CharacterCount() - length || lines.empty() ||
        perUnit <= 0.0f) {
        return false;
    }
    placement.position.x = characters[static_cast<size_t>(index)].cursorPos.x / perUnit;
    // From the bottom: the middle of the first line, then one line lower for each line that starts by the
    // placeholder's first character.
    float y = layout.Extents().y - 0.5f * lines.front().height;
    size_t line = 0;
    for (int i = 0; i <= index && line + 1 < lines.size(); ++i) {
        if (lines[line + 1].startCharIdx <= i) {
            ++line;
            y -= lines[line].height;
        }
    }
    placement.position.y = y / perUnit;
    float width = 0.0f;
    for (int i = index; i < index + length; ++i) width += characters[static_cast<size_t>(i)].charWidth;
    placement.size = width / perUnit;
    return true;
}

// Only warns; the table stays as it is. Splitting skips the empty tags, and PlaceholderWidth
// raises the narrow widths.
void ChatChannelMessageUI::Awake() {
    for (const Emoticon& entry : Emoticons) {
        if (entry.Tag.empty()) {
            Debug::LogWarning("ChatChannelMessageUI: an emoticon with sprite \"" + entry.Sprite +
                              "\" has no tag; it is never matched.");
        } else if (entry.CharWidth < 1) {
            Debug::LogWarning("ChatChannelMessageUI: the emoticon \"" + entry.Tag + "\" is " +
                              std::to_string(entry.CharWidth) + " characters wide; it takes 1.");
        }
    }
}

// Unlike ComposeLine, this does not escape the text. Its records are added to generatedEmoticons,
// with indexes counted from the start of the returned string.
std::string ChatChannelMessageUI::ParseEmoticons(const std::string& str) {
    std::string parsed;
    AppendPieces(
        SplitAtEmoticons(str, Emoticons), [](std::string_view text) { return text; }, parsed,
        generatedEmoticons);
    return parsed;
}

void ChatChannelMessageUI::SetData(const std::string& sender, const Value& message, bool hideSender) {
    // Kept at full length, because a click opens the private chat under this name and a shortened
    // one could mean another user.
    Sender = sender;
    Message = message;
    for (GeneratedEmoticon& old : generatedEmoticons) {
        // Done before generatedEmoticons is replaced below, while the records still lead to the
        // old images.
        if (old.Object) GetGameObject().OwnerWorld().DestroyImmediate(old.Object.Get());
    }
    // Capped first, so an endless name or message cannot flood the line or its layout.
    Line line =
        ComposeLine(ChatMarkup::Limit(sender, ChatMarkup::MAX_NICKNAME_CHARACTERS),
                    ChatMarkup::Limit(ChatMarkup::MessageText(message), ChatMarkup::MAX_MESSAGE_CHARACTERS),
                    hideSender, SenderColor, MessageColor, MessageFormat, Emoticons);
    generatedEmoticons = std::move(line.emoticons);
    // No real size is negative, so the next Update places the images even when the new text takes
    // exactly the same room.
    generatedSize = Vector2(-1.0f);
    if (!Text) {
        Debug::LogError("ChatChannelMessageUI: the line from \"" + Clipped(sender) +
                        "\" has no text element to show it.");
        return;
    }
    Text->text = std::move(line.text);
    if (auto* rect = Text->GetGameObject().GetComponent<RectTransform>()) rect->SetPivot(Vector2(0.0f));
}

template <typename T>
T& ChatChannelMessageUI::Ensure(GameObject& object) {
    auto* found = object.GetComponent<T>();
    return found ? *found : *object.AddComponent<T>();
}

// With a rectangle its size is enough; without one the text is laid out on each call just to learn
// its height.
Vector2 ChatChannelMessageUI::TextSize() const {
    if (!Text) return Vector2(0.0f);
    if (const auto* rect = Text->GetGameObject().GetComponent<RectTransform>()) return rect->Size();
    TextGenerator layout;
    layout.Populate(Text->text, Text->GenerationSettings());
    return Vector2(Text->width, layout.Extents().y);
}

void ChatChannelMessageUI::Update() {
    const Vector2 size = TextSize();
    if (size == generatedSize) return;
    // Stored before the images are placed, so a placeholder that does not fit is logged once per
    // size and not on each frame.
    generatedSize = size;
    GenerateEmoticons();
}

void ChatChannelMessageUI::GenerateEmoticons() {
    if (!Text) return;
    // The text wraps at its rectangle, as shown and as the images are placed.
    if (const auto* rect = Text->GetGameObject().GetComponent<RectTransform>()) Text->width = rect->Size().x;
    TextGenerator layout;
    layout.Populate(Text->text, Text->GenerationSettings());
    for (GeneratedEmoticon& emoticon : generatedEmoticons) {
        Placement placement;
        if (!Place(layout, emoticon.Index, emoticon.Length, placement)) {
            Debug::LogWarning("ChatChannelMessageUI: the emoticon at character " +
                              std::to_string(emoticon.Index) +
                              " is past the end of its line; it is not shown.");
            continue;
        }
        // The object is reused when the text only changes size; Ensure likewise adds just the
        // components it lacks.
        if (!emoticon.Object) emoticon.Object = GetGameObject().OwnerWorld().CreateObject("Emoticon");
        GameObject& object = *emoticon.Object;
        RectTransform& rect = Ensure<RectTransform>(object);
        // The parent is set before the anchors and the position, which are relative to it.
        object.GetTransform().SetParent(&Text->GetTransform(), false);
        Ensure<LayoutElement>(object).ignoreLayout = true;
        // Pivot and anchors match what Place() returns: x is the placeholder's left edge, and y
        // the middle of its line measured from the bottom of the text.
        rect.SetPivot(Vector2(0.0f, 0.5f));
        rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rect.SetSizeDelta(Vector2(placement.size));
        rect.SetAnchoredPosition(placement.position);
        Image& image = Ensure<Image>(object);
        image.preserveAspect = true;
        image.sprite = emoticon.Sprite;
        emoticon.Placed = placement;
    }
}

void ChatChannelMessageUI::OnPointerClick(const PointerEventData&) {
    if (!OpenPrivateChatWithSenderAfterClick) return;
    if (ChatUI* chat = ChatUI::Instance()) chat->CreatePrivateChannel(Sender);
}

}  // namespace Parlay
