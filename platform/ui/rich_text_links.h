#pragma once
// The links of the UI's rich text (RichTextMarkup): "<link=target>…</link>" around shown characters,
// counted as RichTextMarkup steps through UTF-8; "<br>" shows as one line break.

#include <string>
#include <string_view>

class RichTextLinks {
public:
    // The target of the link around visible character `index`; empty when that character is in no link
    // or the text has no such character.
    static std::string LinkAt(std::string_view markup, int index);
    // What the text shows, without its tags.
    static std::string VisibleText(std::string_view markup);
};
