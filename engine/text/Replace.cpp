/*
 * Copies the text between matches and each replacement into a new string in one forward pass, so
 * "aaa" with "aa" replaced by "b" gives "ba".
 */
#include "engine/text/Replace.h"

namespace engine::text {

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern is found at once wherever the search starts, so start would never move and
    // the loop would not end.
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace engine::text
