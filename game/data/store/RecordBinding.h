#pragma once
// The machinery behind record binding and record logs. A record lists its fields once:
//
//   template <class V> void Fields(V& v) { v("stage_id", stage_id); v("name", name); }
//
// and from that list comes a table per type (name, offset, how to convert), built once
// on first use. The binder walks JSON events (straight from the text, or from a parsed
// document) against these tables, so binding does no name lookups beyond one compare
// per key in the usual case (keys arriving in declaration order) and no allocations
// beyond the values themselves.
//
// Field types: bool, the integer types, float, double, std::string, enums, nested
// records (by value or std::shared_ptr), std::vector of any of these, and
// nlohmann::json / nlohmann::ordered_json for a value kept as it arrived. Any other type
// is never bound and keeps its default; it prints through a ToString() member or fmt
// when it has one.
#include "engine/core/Reflection.h"
#include "game/data/store/ServerData.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <fmt/format.h>

namespace recordbind {

// One JSON value that is not an object or an array.
struct Scalar {
    enum class Kind : std::uint8_t { Null, Bool, Int, Uint, Double, String };
    Kind kind = Kind::Null;
    bool b = false;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    std::string_view s;
};

enum class Shape : std::uint8_t {
    Scalar,     // bool, numbers, text, enums
    Record,     // a record held by value
    RecordPtr,  // a record held by std::shared_ptr
    List,       // std::vector
    Raw,        // a JSON value kept as it arrived
    Opaque,     // anything else: never bound
};

struct Layout;

// How one C++ type takes part in binding and printing.
struct TypeOps {
    Shape shape = Shape::Opaque;
    bool isText = false;
    // Conversion of one value (Shape::Scalar only); false leaves dst untouched.
    bool (*tryParse)(void* dst, const Scalar& s) = nullptr;
    // dst = T{}.
    void (*reset)(void* dst) = nullptr;
    // Records: the field table. Made on first call.
    const Layout* (*layout)() = nullptr;
    // Records: a new empty record in dst; returns the record to fill.
    void* (*make)(void* dst) = nullptr;
    // RecordPtr: dst = null.
    void (*setNull)(void* dst) = nullptr;
    // Lists.
    const TypeOps* (*elem)() = nullptr;
    void* (*append)(void* list) = nullptr;
    void (*clear)(void* list) = nullptr;
    // Raw.
    void (*rawAssign)(void* dst, nlohmann::ordered_json&& value) = nullptr;
    // Log text of a value; nested records print their whole log form.
    void (*print)(const void* src, std::string& out) = nullptr;
    // Non-null when the value is itself a printable record.
    const OutputAll* (*asOutputAll)(const void* src) = nullptr;
};

struct FieldSlot {
    std::string_view name;
    std::size_t offset = 0;
    const TypeOps* ops = nullptr;
};

struct Layout {
    std::type_index type{typeid(void)};
    std::vector<FieldSlot> fields;
    // Exact, case-sensitive. hint is where the previous key matched; keys usually come
    // in declaration order, so the first compare normally hits.
    const FieldSlot* Find(std::string_view key, std::size_t& hint) const {
        const std::size_t n = fields.size();
        if (hint < n && fields[hint].name == key) return &fields[hint++];
        for (std::size_t i = 0; i < n; ++i)
            if (fields[i].name == key) {
                hint = i + 1;
                return &fields[i];
            }
        return nullptr;
    }
};

template <class T>
concept Record = requires(T& t, int& v) { t.Fields(v); } && std::is_default_constructible_v<T>;

// --- printing helpers (RecordBinding.cpp) --------------------------------------------

void PrintInt(std::int64_t v, std::string& out);
void PrintUint(std::uint64_t v, std::string& out);
void PrintDouble(double v, std::string& out);
void PrintFloat(float v, std::string& out);
void PrintBool(bool v, std::string& out);
// The log form of a record from its field table (header, one line per field, footer).
std::string RecordToString(const void* record, const Layout& layout, const std::string& typeName);

// Scalar conversions with the server data's rules (RecordBinding.cpp).
bool ParseSigned(const Scalar& s, std::int64_t min, std::int64_t max, std::int64_t& out);
bool ParseUnsigned(const Scalar& s, std::uint64_t max, std::uint64_t& out);
bool ParseDouble(const Scalar& s, double& out);
bool ParseFloat(const Scalar& s, float& out);
bool ParseBool(const Scalar& s, bool& out);
bool ParseText(const Scalar& s, std::string& out);

void RegisterLayout(const Layout* layout);
const Layout* FindLayout(std::type_index type);

template <class T>
const TypeOps* OpsOf();

// --- per-type operations --------------------------------------------------------------

template <class T>
struct Printable {
    static void Print(const void* src, std::string& out) {
        const T& v = *static_cast<const T*>(src);
        if constexpr (requires { v.ToString(); }) out += v.ToString();
        else if constexpr (fmt::is_formattable<T>::value) out += fmt::format("{}", v);
    }
};

template <class T>
struct ScalarOps {
    static bool TryParse(void* dst, const Scalar& s) {
        T& out = *static_cast<T*>(dst);
        if constexpr (std::is_same_v<T, bool>) {
            return ParseBool(s, out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return ParseText(s, out);
        } else if constexpr (std::is_same_v<T, float>) {
            return ParseFloat(s, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            double d;
            if (!ParseDouble(s, d)) return false;
            out = static_cast<T>(d);
            return true;
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            std::int64_t v;
            if (!ParseSigned(s, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v)) return false;
            out = static_cast<T>(v);
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            std::uint64_t v;
            if (!ParseUnsigned(s, std::numeric_limits<T>::max(), v)) return false;
            out = static_cast<T>(v);
            return true;
        } else {
            // Enums are not among the types the server's values convert to.
            (void)out;
            (void)s;
            return false;
        }
    }
    static void Print(const void* src, std::string& out) {
        const T& v = *static_cast<const T*>(src);
        if constexpr (std::is_same_v<T, bool>) PrintBool(v, out);
        else if constexpr (std::is_same_v<T, std::string>) out += v;
        else if constexpr (std::is_same_v<T, float>) PrintFloat(v, out);
        else if constexpr (std::is_floating_point_v<T>) PrintDouble(static_cast<double>(v), out);
        else if constexpr (std::is_enum_v<T>) PrintInt(static_cast<std::int64_t>(v), out);
        else if constexpr (std::is_signed_v<T>) PrintInt(static_cast<std::int64_t>(v), out);
        else PrintUint(static_cast<std::uint64_t>(v), out);
    }
};

template <class T>
void ResetValue(void* dst) {
    *static_cast<T*>(dst) = T{};
}

template <class T>
const OutputAll* AsOutputAll(const void* src) {
    if constexpr (std::is_base_of_v<OutputAll, T>) return static_cast<const OutputAll*>(static_cast<const T*>(src));
    else return nullptr;
}

template <class T>
const Layout* LayoutOf();

template <class T>
struct ListOps {
    using E = typename T::value_type;
    static void* Append(void* list) { return &static_cast<T*>(list)->emplace_back(); }
    static void Clear(void* list) { static_cast<T*>(list)->clear(); }
    static void Print(const void* src, std::string& out) {
        const T& v = *static_cast<const T*>(src);
        const TypeOps* e = OpsOf<E>();
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ", ";
            if constexpr (std::is_same_v<E, bool>) PrintBool(v[i], out);  // vector<bool> has no element address
            else e->print(&v[i], out);
        }
        out += ']';
    }
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class E>
struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {
    using element = E;
};

template <class T>
struct IsRecordPtr : std::false_type {};
template <class E>
struct IsRecordPtr<std::shared_ptr<E>> : std::bool_constant<Record<E>> {};

template <class T>
constexpr TypeOps MakeOps() {
    TypeOps ops;
    ops.reset = &ResetValue<T>;
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_enum_v<T>) {
        ops.shape = Shape::Scalar;
        ops.isText = std::is_same_v<T, std::string>;
        ops.tryParse = &ScalarOps<T>::TryParse;
        ops.print = &ScalarOps<T>::Print;
    } else if constexpr (std::is_same_v<T, nlohmann::json> || std::is_same_v<T, nlohmann::ordered_json>) {
        ops.shape = Shape::Raw;
        ops.rawAssign = [](void* dst, nlohmann::ordered_json&& v) { *static_cast<T*>(dst) = T(std::move(v)); };
        ops.print = [](const void* src, std::string& out) {
            const T& v = *static_cast<const T*>(src);
            if (!v.is_null()) out += v.dump();
        };
    } else if constexpr (IsVector<T>::value) {
        ops.shape = Shape::List;
        if constexpr (!std::is_same_v<typename T::value_type, bool>) {
            ops.elem = []() { return OpsOf<typename T::value_type>(); };
            ops.append = &ListOps<T>::Append;
        }
        ops.clear = &ListOps<T>::Clear;
        ops.print = &ListOps<T>::Print;
    } else if constexpr (IsRecordPtr<T>::value) {
        using R = typename IsSharedPtr<T>::element;
        ops.shape = Shape::RecordPtr;
        ops.layout = &LayoutOf<R>;
        ops.make = [](void* dst) -> void* {
            auto p = std::make_shared<R>();
            R* raw = p.get();
            *static_cast<T*>(dst) = std::move(p);
            return raw;
        };
        ops.setNull = [](void* dst) { static_cast<T*>(dst)->reset(); };
        ops.print = [](const void* src, std::string& out) {
            const T& p = *static_cast<const T*>(src);
            if (p) OpsOf<R>()->print(p.get(), out);
        };
        ops.asOutputAll = [](const void* src) -> const OutputAll* {
            const T& p = *static_cast<const T*>(src);
            return p ? AsOutputAll<R>(p.get()) : nullptr;
        };
    } else if constexpr (Record<T>) {
        ops.shape = Shape::Record;
        ops.layout = &LayoutOf<T>;
        ops.make = [](void* dst) -> void* {
            *static_cast<T*>(dst) = T{};
            return dst;
        };
        ops.print = [](const void* src, std::string& out) {
            if constexpr (std::is_base_of_v<OutputAll, T>) {
                out += static_cast<const T*>(src)->ToString();
            } else {
                const Layout* l = LayoutOf<T>();
                out += '{';
                for (std::size_t i = 0; i < l->fields.size(); ++i) {
                    if (i) out += ", ";
                    out += l->fields[i].name;
                    out += ": ";
                    l->fields[i].ops->print(static_cast<const char*>(src) + l->fields[i].offset, out);
                }
                out += '}';
            }
        };
        ops.asOutputAll = &AsOutputAll<T>;
    } else {
        ops.shape = Shape::Opaque;
        ops.print = &Printable<T>::Print;
    }
    return ops;
}

template <class T>
const TypeOps* OpsOf() {
    static const TypeOps ops = MakeOps<T>();
    return &ops;
}

// Collects the field table from a record's field list.
template <class T>
struct LayoutCollector {
    const T* base;
    Layout* layout;
    template <class F>
    void operator()(const char* name, F& field) {
        auto off = reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(base);
        // A field list must name members of the record itself.
        if (off < 0 || static_cast<std::size_t>(off) + sizeof(F) > sizeof(T)) return;
        layout->fields.push_back(FieldSlot{name, static_cast<std::size_t>(off), OpsOf<F>()});
    }
};

template <class T>
const Layout* LayoutOf() {
    static const Layout* layout = [] {
        auto* l = new Layout;  // lives for the process, like the type itself
        l->type = std::type_index(typeid(T));
        T proto{};
        LayoutCollector<T> c{&proto, l};
        proto.Fields(c);
        RegisterLayout(l);
        return l;
    }();
    return layout;
}

// The registered name of a type, else its C++ name.
std::string TypeNameOf(const std::type_info& type);

// --- the binder (RecordBinding.cpp) ---------------------------------------------------

// Binds a JSON text to dst (a value of the type ops describes) by the record rules.
// False when the text is not JSON, or nests deeper than engine::kMaxJsonDepth (logged);
// then dst is unspecified. *none is set when the value binds to nothing (a null or a value
// that does not convert, at the top).
bool BindText(std::string_view text, const TypeOps* ops, void* dst, bool* none);
bool BindDocument(const nlohmann::json& doc, const TypeOps* ops, void* dst, bool* none);
bool BindDocument(const nlohmann::ordered_json& doc, const TypeOps* ops, void* dst, bool* none);

// A registered record type, found by its name (the master tables load by name).
struct RecordType {
    std::string name;
    std::type_index type{typeid(void)};
    const Layout* (*layout)() = nullptr;
    // A JSON text to a list of records; null when the text is not JSON or the value
    // does not bind to a list.
    std::shared_ptr<std::vector<std::shared_ptr<ServerData>>> (*bindList)(std::string_view json) = nullptr;
};
void AddRecordType(RecordType type);
const RecordType* FindRecordType(std::string_view name);
const RecordType* FindRecordType(std::type_index type);

template <class T>
std::shared_ptr<std::vector<std::shared_ptr<ServerData>>> BindListAsServerData(std::string_view json) {
    std::vector<std::shared_ptr<T>> list;
    bool none = false;
    if (!BindText(json, OpsOf<std::vector<std::shared_ptr<T>>>(), &list, &none) || none) return nullptr;
    auto out = std::make_shared<std::vector<std::shared_ptr<ServerData>>>(list.begin(), list.end());
    return out;
}

template <class T>
bool RegisterRecord(const char* name) {
    engine::RegisterType<T>(name);
    RecordType t;
    t.name = name;
    t.type = std::type_index(typeid(T));
    t.layout = &LayoutOf<T>;
    if constexpr (std::is_base_of_v<ServerData, T>) t.bindList = &BindListAsServerData<T>;
    AddRecordType(std::move(t));
    LayoutOf<T>();
    return true;
}

}  // namespace recordbind

// Registers a record type under its class name: its name for logs and the master
// loader, and its field table for the log form. One line in the record's .cpp.
#define LUMORA_REGISTER_RECORD(T) \
    [[maybe_unused]] static const bool LUMORA_CONCAT(lumora_record_, __LINE__) = ::recordbind::RegisterRecord<T>(#T)
