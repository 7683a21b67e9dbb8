#pragma once
// Member names of an enumeration, gathered once per enumeration on first use. The names
// come from the compiler (the text g++ and clang give a template argument), so nothing
// has to be listed by hand; members must lie within EnumStringRange<T> (-64..255 unless
// an enumeration widens it). Two members with the same value are not supported: the first
// one found names the value.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Quarn {

template <class T>
struct EnumStringRange {
    static constexpr int min = -64;
    static constexpr int max = 255;
};

namespace detail {

template <auto V>
constexpr std::string_view EnumValueText() {
    return __PRETTY_FUNCTION__;
}

// "...[with auto V = BGM::Map; ...]" gives "Map"; "(BGM)7" (not a member) gives "".
constexpr std::string_view MemberName(std::string_view pretty) {
    constexpr std::string_view marker = "V = ";
    size_t start = pretty.find(marker);
    if (start == std::string_view::npos) return {};
    start += marker.size();
    size_t end = pretty.find_first_of(";]", start);
    if (end == std::string_view::npos) return {};
    std::string_view text = pretty.substr(start, end - start);
    if (text.empty() || text.front() == '(') return {};
    if (size_t colon = text.rfind("::"); colon != std::string_view::npos) text = text.substr(colon + 2);
    if (text.empty() || (text.front() >= '0' && text.front() <= '9') || text.front() == '-') return {};
    return text;
}

template <class T, int Min, int... I>
void Collect(std::unordered_map<int32_t, std::string>& out, std::integer_sequence<int, I...>) {
    // An array rather than a fold expression: compilers limit how deep a fold may nest
    // (clang: 256), and the range has more members than that.
    const std::string_view names[] = {MemberName(EnumValueText<static_cast<T>(Min + I)>())...};
    for (size_t i = 0; i < sizeof...(I); ++i) {
        const int value = Min + static_cast<int>(i);
        if (!names[i].empty() && !out.count(value)) out.emplace(value, std::string(names[i]));
    }
}

}  // namespace detail

template <class T>
    requires std::is_enum_v<T>
class EnumStringCache {
public:
    // The member name for value; the empty text when no member has it.
    static std::string EnumToString(T value) {
        const auto& map = keyValuePairs();
        auto it = map.find(static_cast<int32_t>(value));
        return it == map.end() ? std::string() : it->second;
    }

    static const std::unordered_map<int32_t, std::string>& keyValuePairs() {
        static const std::unordered_map<int32_t, std::string> map = [] {
            std::unordered_map<int32_t, std::string> m;
            constexpr int lo = EnumStringRange<T>::min, hi = EnumStringRange<T>::max;
            detail::Collect<T, lo>(m, std::make_integer_sequence<int, hi - lo + 1>{});
            return m;
        }();
        return map;
    }
};

}  // namespace Quarn
