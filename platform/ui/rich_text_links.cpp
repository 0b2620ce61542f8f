#include "platform/ui/rich_text_links.h"

#include <functional>
#include <vector>

namespace {
// Walks the text, calling `visible` with each shown character and the innermost link around it.
void Walk(std::string_view markup, const std::function<bool(char, const std::string&)>& visible) {
    std::vector<std::string> links;
    static const std::string none;
    size_t i = 0;
    while (i < markup.size()) {
        const size_t close = markup[i] == '<' ? markup.find('>', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            if (!visible(markup[i], links.empty() ? none : links.back())) return;
            ++i;
            continue;
        }
        const std::string_view tag = markup.substr(i + 1, close - i - 1);
        i = close + 1;
        if (tag.starts_with("link=")) {
            std::string_view target = tag.substr(5);
            if (target.size() >= 2 && (target.front() == '"' || target.front() == '\'') &&
                target.back() == target.front()) {
                target = target.substr(1, target.size() - 2);
            }
            links.emplace_back(target);
        } else if (tag == "/link") {
            if (!links.empty()) links.pop_back();
        } else if (tag == "br") {
            if (!visible('\n', links.empty() ? none : links.back())) return;
        }
    }
}
}  // namespace

std::string RichTextLinks::LinkAt(std::string_view markup, int index) {
    if (index < 0) return {};
    std::string found;
    int at = 0;
    Walk(markup, [&](char, const std::string& link) {
        if (at++ < index) return true;
        found = link;
        return false;
    });
    return found;
}

std::string RichTextLinks::VisibleText(std::string_view markup) {
    std::string shown;
    Walk(markup, [&](char c, const std::string&) {
        shown.push_back(c);
        return true;
    });
    return shown;
}
