#pragma once
// The readable text of an HTML page, for the web-view stand-in that has no browser
// engine: tags are taken off, blocks and line breaks become line breaks, list items get
// a bullet, entities are decoded, runs of white space fold into one space. The head,
// scripts, styles and comments show nothing.
#include <string>
#include <string_view>

namespace platform {

class HtmlText {
public:
    static std::string ToPlainText(std::string_view html);
};

}  // namespace platform
