#pragma once
// Small extension operations on lists, values and sequences.
#include "engine/text/Format.h"
#include "game/framework/util/Helper.h"

#include <cassert>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ExtensionMethod {

class ExUtility {
public:
    // The default value when maxCount <= 0; else one of the first maxCount elements.
    template <class T>
    static T RandomHit(const std::vector<T>& list, int maxCount) {
        if (maxCount <= 0) return T{};
        // Asking for more than the list holds is the caller's mistake.
        assert(static_cast<size_t>(maxCount) <= list.size());
        if (static_cast<size_t>(maxCount) > list.size()) {
            if (list.empty()) return T{};
            maxCount = static_cast<int>(list.size());
        }
        return list[static_cast<size_t>(Helper::RandomRange(0, maxCount))];
    }
    template <class T>
    static T RandomHit(const std::vector<T>& list) {
        return RandomHit(list, static_cast<int>(list.size()));
    }

    // Both ends included.
    template <class T>
    static bool IsBetween(const T& val, const T& fromValue, const T& toValue) {
        return !(val < fromValue) && !(toValue < val);
    }
    static bool IsTrue(int val) { return val != 0; }
    static int BoolNumber(bool val) { return val ? 1 : 0; }

    template <class Seq>
    static std::string ConcatWith(const Seq& source, std::string_view separator) {
        std::string out;
        bool first = true;
        for (const auto& e : source) {
            if (!first) out += separator;
            first = false;
            out += TextOf(e);
        }
        return out;
    }
    // Each element through a format ("D2", "F1"...); texts are shown as they are. Only
    // the invariant culture exists, so the provider is not asked.
    template <class Seq>
    static std::string ConcatWith(const Seq& source, std::string_view separator, std::string_view format,
                                  const void* /*formatProvider*/ = nullptr) {
        std::string out;
        bool first = true;
        for (const auto& e : source) {
            if (!first) out += separator;
            first = false;
            out += engine::text::ToText(engine::text::FormatArg(e), format);
        }
        return out;
    }
    template <class Seq>
    static std::string CSVFormat(const Seq& source) {
        return ConcatWith(source, ",");
    }

private:
    template <class T>
    static std::string TextOf(const T& e) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) return std::string(std::string_view(e));
        else return engine::text::ToText(engine::text::FormatArg(e));
    }
};

}  // namespace ExtensionMethod

using ExtensionMethod::ExUtility;
