/*
 * Holds the values in a map and fills them into a text in one pass from left to right. An inserted
 * value is not scanned again, so a value that itself contains "${x}" appears literally and cannot
 * cause a loop.
 */
#include "engine/vn/AdvParameters.h"

namespace engine::vn {

namespace {
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
}  // namespace

std::string AdvParameters::GetParameterString(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

std::string AdvParameters::Substitute(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '{') {
            size_t j = i + 2;
            while (j < text.size() && IsNameChar(text[j])) ++j;
            // The name needs at least one character and a closing brace right after it, so "${}"
            // and "${a-b}" stay as written.
            if (j < text.size() && text[j] == '}' && j > i + 2) {
                auto it = values_.find(std::string(text.substr(i + 2, j - i - 2)));
                if (it != values_.end()) {
                    out += it->second;
                    i = j + 1;
                    continue;
                }
            }
        }
        // Moves on by one character only, so in "${a${b}" the inner ${b} is still found.
        out += text[i++];
    }
    return out;
}

}  // namespace engine::vn
