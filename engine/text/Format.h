#pragma once
// Composite formatting in the .NET style: Format("{0} and {1:D2}", a, b).
// A format item is {index[,alignment][:format]}; "{{" and "}}" stand for braces.
// Numbers take the formats of NumberFormat.h, bool prints "True"/"False", texts
// and characters print as they are (their format is ignored, as the runtime does).
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine::text {

// One argument of Format, held by value (texts by view: valid for the call only).
class FormatArg {
public:
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) {
        if constexpr (std::signed_integral<T>) {
            value_ = static_cast<std::int64_t>(value);
        } else {
            value_ = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(bool value) : value_(value) {}
    FormatArg(char value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(long double value) : value_(static_cast<double>(value)) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(std::string_view value) : value_(value) {}
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}
    FormatArg(const char* value) : value_(std::string_view(value ? value : "")) {}

    // nullopt when format does not suit the value (for example "D2" on a double).
    std::optional<std::string> TryToText(std::string_view format) const;

private:
    std::variant<std::int64_t, std::uint64_t, double, float, bool, char, std::string_view> value_;
};

// One value as text, like value.ToString(format). A format that does not suit the
// value is logged and the value's default text is used.
std::string ToText(const FormatArg& value, std::string_view format = {});

// nullopt for a malformed composite text, an index without argument or a format
// that does not suit its argument.
std::optional<std::string> TryFormatList(std::string_view composite, std::span<const FormatArg> args);
// Never fails: a bad composite text is logged and given back unformatted, so the
// screen shows something recognisable instead of nothing.
std::string FormatList(std::string_view composite, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view composite, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return FormatList(composite, list);
}

}  // namespace engine::text
