#pragma once
// Binds server and master JSON to records by their field lists.
//
// Rules (the server's records are bound exactly like this):
// - A key binds to the field of exactly that name, case-sensitive, no case conversion;
//   a key without a field is dropped.
// - A null value is dropped (the field keeps its default); so is a value that does not
//   convert. Absent and null thus both leave the default, and neither is reported.
// - As a field value a number converts to any integer field that can hold it (a number
//   with a fraction does not) and to float and double fields; a number never converts
//   to a bool; a text converts to a number or bool field when it reads as one
//   ("12", " 7 ", "True"); anything converts to a text field (12 -> "12",
//   true -> "True").
// - Objects bind to record fields, arrays to list fields, recursively. An array given
//   to a record logs "List??" and leaves a new empty record; an object given to a list
//   leaves a new empty list. Fields of type nlohmann::json keep the value as it came.
// - As a list element (or the whole value) a text binds only to a text: elsewhere it
//   gives the default (["1","2"] as ints gives 0, 0). A null or a value that does not
//   convert logs "変換できない" and gives none: a null record, or the default value.
#include "game/data/store/RecordBinding.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class DataTableUtil {
public:
    // Kinds of binding fault; none of them is reported.
    enum class ERROR { PROPERTY_NOT_FOUND = 0, CANNOT_CONVERT = 1, TYPE_NULL = 2 };

    template <class R>
    using List = std::vector<std::shared_ptr<R>>;

    // One parsed value to a T of any bindable type; nullopt when it binds to none (or
    // nests too deep to bind).
    template <class T, class J>
    static std::optional<T> ParseValue(const J& source) {
        T out{};
        bool none = false;
        if (!recordbind::BindDocument(source, recordbind::OpsOf<T>(), &out, &none) || none) return std::nullopt;
        return out;
    }
    // The same from a JSON text; nullopt also when the text is not JSON.
    template <class T>
    static std::optional<T> ParseValueFromText(std::string_view json) {
        T out{};
        bool none = false;
        if (!recordbind::BindText(json, recordbind::OpsOf<T>(), &out, &none) || none) return std::nullopt;
        return out;
    }

    // A record from a parsed JSON value; null when it binds to none.
    template <recordbind::Record R, class J>
    static std::shared_ptr<R> ParseFromObject(const J& source) {
        auto v = ParseValue<std::shared_ptr<R>>(source);
        return v ? *v : nullptr;
    }
    template <recordbind::Record R>
    static std::shared_ptr<R> ParseFromText(std::string_view json) {
        auto v = ParseValueFromText<std::shared_ptr<R>>(json);
        return v ? *v : nullptr;
    }

    // A list of records from a parsed JSON value or a JSON text.
    template <recordbind::Record R, class J>
    static std::optional<List<R>> ParseListFromObject(const J& source) {
        return ParseValue<List<R>>(source);
    }
    template <recordbind::Record R>
    static std::optional<List<R>> ParseListFromText(std::string_view json) {
        return ParseValueFromText<List<R>>(json);
    }
};
