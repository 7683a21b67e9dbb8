#pragma once
// Small helpers of the data layer: single-value conversion, accessors into a parsed
// answer, and text and path helpers.
#include "game/data/store/RecordBinding.h"
#include "game/framework/util/DateUtils.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Data {

class Utility {
public:
    // One primitive JSON value converted to T (bool, integers, float, double, text) by
    // the rules records bind with; false, with output untouched, when it does not convert.
    template <class T, class J>
    static bool TryParse(const J& input, T& output) {
        static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>);
        recordbind::Scalar s;
        switch (input.type()) {
            case nlohmann::detail::value_t::boolean:
                s.kind = recordbind::Scalar::Kind::Bool;
                s.b = input.template get<bool>();
                break;
            case nlohmann::detail::value_t::number_integer:
                s.kind = recordbind::Scalar::Kind::Int;
                s.i = input.template get<std::int64_t>();
                break;
            case nlohmann::detail::value_t::number_unsigned:
                s.kind = recordbind::Scalar::Kind::Uint;
                s.u = input.template get<std::uint64_t>();
                break;
            case nlohmann::detail::value_t::number_float:
                s.kind = recordbind::Scalar::Kind::Double;
                s.d = input.template get<double>();
                break;
            case nlohmann::detail::value_t::string:
                s.kind = recordbind::Scalar::Kind::String;
                s.s = input.template get_ref<const typename J::string_t&>();
                break;
            default: return false;
        }
        return recordbind::OpsOf<T>()->tryParse(&output, s);
    }

    // The object / array under key of a parsed JSON object; null, logged as
    // "<key> : No Key in Response Json!", when the key is missing. A value of another
    // kind is also null.
    template <class J>
    static const J* GetChildAsDict(const J& parent, const std::string& key) {
        const J* v = Child(parent, key);
        return v && v->is_object() ? v : nullptr;
    }
    template <class J>
    static const J* GetChildAsList(const J& parent, const std::string& key) {
        const J* v = Child(parent, key);
        return v && v->is_array() ? v : nullptr;
    }

    // The value under key, which must already be of exactly the kind T reads: a JSON
    // integer for std::int64_t, a boolean for bool, a text for std::string, anything for
    // J itself. The default of T when the key is missing (logged as above) or the value
    // is of another kind (logged).
    template <class T, class J>
    static T CastChildWith(const J& dict, const std::string& key) {
        const J* v = Child(dict, key);
        if (!v) return T{};
        if constexpr (std::is_same_v<T, J>) {
            return *v;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (v->is_boolean()) return v->template get<bool>();
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            if (v->is_number_integer()) return v->template get<std::int64_t>();
        } else if constexpr (std::is_same_v<T, double>) {
            if (v->is_number_float()) return v->template get<double>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (v->is_string()) return v->template get<std::string>();
            if (v->is_null()) return {};
        } else {
            static_assert(sizeof(T) == 0, "read integers as std::int64_t");
        }
        LogWrongKind(key);
        return T{};
    }

    // A new empty object for request bodies and empty command parameters.
    static nlohmann::ordered_json NewDictionary() { return nlohmann::ordered_json::object(); }

    // "stage_id" -> "StageId"; doubled and leading underscores are dropped; a text of
    // one character is upper-cased whole.
    static std::string ToPascalCase(std::string_view text);
    // "Stage id text" -> "stageIdText": split at white space, the first piece lower-cased,
    // each later piece with its first letter upper-cased.
    static std::string ToCamelCase(std::string_view text);
    // First letter upper-cased, the rest lower-cased.
    static std::string StartCapital(std::string_view text);
    // The path with its extension removed wherever that text occurs in it.
    static std::string GetPathWithoutExtension(std::string_view path);
    // text without a leading start and a trailing end (each only when present).
    static std::string TrimString(std::string_view text, std::string_view start, std::string_view end);
    // Copies a folder: a missing destination is created and filled; into an existing one
    // files are copied only when missing unless overwrite. Nothing when source is missing.
    static void CopyDirectory(const std::string& source, const std::string& destination, bool overwrite);
    // Whole seconds from 1970-01-01 00:00:00 to the date, its kind ignored.
    static std::int64_t ConvertToUnixTime(const DateUtils::DateTime& date);

private:
    template <class J>
    static const J* Child(const J& parent, const std::string& key) {
        if (parent.is_object()) {
            auto it = parent.find(key);
            if (it != parent.end()) return &*it;
        }
        LogNoKey(key);
        return nullptr;
    }
    static void LogNoKey(const std::string& key);
    static void LogWrongKind(const std::string& key);
};

}  // namespace Data
