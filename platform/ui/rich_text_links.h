#pragma once
// The UI's rich text and its links: "<link=target>…</link>" around visible characters. Tags are not
// visible, except "<br>", which is one line break; a '<' that opens no complete tag is visible as it stands.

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
