/*
 * Binds JSON to C++ records through type-erased operations. Events come either from nlohmann's SAX
 * parser or from a walk over a parsed document, and both feed one Binder, which keeps a stack of
 * open containers and writes each value straight into its target. The Parse functions turn a
 * scalar of one JSON kind into a C++ type and leave the output untouched when they refuse. Layouts
 * and record types live in process-wide maps and must be registered before a lookup can find them.
 * Text that fails to parse gets a second try with raw line breaks and tabs escaped.
 */
#include "game/data/store/RecordBinding.h"

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

namespace recordbind {

namespace {

// --- value conversions ----------------------------------------------------------------

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Strips null characters as well as white space from both ends. The result is a view into the
// caller's text, so it lives no longer than that text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (IsSpace(s.front()) || s.front() == '\0')) s.remove_prefix(1);
    while (!s.empty() && (IsSpace(s.back()) || s.back() == '\0')) s.remove_suffix(1);
    return s;
}

// An integer text: white space around it, an optional sign, decimal digits.
bool ParseIntegerText(std::string_view text, bool& negative, std::uint64_t& magnitude) {
    std::string_view t = Trim(text);
    // "-0" comes out as negative with magnitude 0, so callers must test the magnitude before they
    // refuse a negative.
    negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return false;
    std::uint64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tests for overflow before multiplying. With v at 1844674407370955161 a next digit of 5
        // still fits the 64-bit maximum, while a 6 lowers the bound to 1844674407370955160 and is
        // refused.
        if (v > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
        v = v * 10 + digit;
    }
    magnitude = v;
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A floating-point text: white space, sign, digits with group commas before the point,
// a fraction, an exponent; or Infinity / NaN.
template <class T>
bool ParseFloatingText(std::string_view text, T& out) {
    std::string_view t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    // The words match in upper or lower case and may carry a sign; for NaN the sign is dropped.
    if (EqualsIgnoreCase(t, "Infinity")) {
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(t, "NaN")) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    // The text is rebuilt here in the plain form from_chars reads. put keeps one byte free for the
    // closing null, so a number needing more than 127 characters is refused rather than cut short.
    char buf[128];
    std::size_t n = 0;
    auto put = [&](char c) {
        if (n + 1 >= sizeof buf) return false;
        buf[n++] = c;
        return true;
    };
    if (negative && !put('-')) return false;
    std::size_t i = 0;
    int digits = 0;
    bool anyInt = false;
    // Commas count only after the first digit and are dropped without checking the group size:
    // "1,234.5" becomes "1234.5", and "1,2" reads as 12.
    while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || (t[i] == ',' && anyInt))) {
        if (t[i] != ',') {
            if (!put(t[i])) return false;
            ++digits;
            anyInt = true;
        }
        ++i;
    }
    // Fills in a missing integer part, so ".5" becomes "0.5"; a missing fraction is filled the
    // same way, "5." becoming "5.0".
    if (!anyInt && !put('0')) return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!put('.')) return false;
        bool anyFrac = false;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            if (!put(t[i++])) return false;
            ++digits;
            anyFrac = true;
        }
        if (!anyFrac && !put('0')) return false;
    }
    // The zeros filled in above are not counted in digits, so a lone "." or an empty text is
    // refused here.
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (!put('e')) return false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            if (!put(t[i++])) return false;
        }
        bool anyExp = false;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            if (!put(t[i++])) return false;
            anyExp = true;
        }
        if (!anyExp) return false;
    }
    // Anything left over, such as the "x" in "12x", refuses the whole text.
    if (i != t.size()) return false;
    buf[n] = '\0';
    T v{};
    // from_chars ignores the locale, so the point stays the decimal sign on every device. It takes
    // no leading plus, which is why only a minus was copied.
    auto r = std::from_chars(buf, buf + n, v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero, as the runtime's parser does.
        v = static_cast<T>(std::strtod(buf, nullptr));
    } else if (r.ec != std::errc() || r.ptr != buf + n) {
        return false;
    }
    out = v;
    return true;
}

// Capitalised words, used both when a bool binds to a text and when a bool is printed; ParseBool
// reads them back because it ignores case.
const char* BoolText(bool b) { return b ? "True" : "False"; }

void LogCannotConvert() { engine::Log::Warning("変換できない"); }
void LogNotAList() { engine::Log::Warning("List??"); }

// --- the binder -----------------------------------------------------------------------

// Where the next value goes: a field of a record (property rules) or a list element or
// the whole value (value rules). ops null: nowhere, the value is skipped.
struct Pos {
    const TypeOps* ops = nullptr;
    void* dst = nullptr;
    bool property = false;
};

// Turns a flat run of JSON events into writes. Each stack frame is an open container, and NextPos
// tells where the next value inside it goes. A container without a target gets a Skip frame that
// swallows its content. A Raw target switches to a second stack that builds a JSON tree, and
// stack_ stays as it was until that tree is complete.
class Binder {
public:
    Binder(const TypeOps* ops, void* dst) : root_{ops, dst, false} { stack_.reserve(8); }

    // True when the whole value was a null, a non-text scalar that did not convert, or a container
    // meant for a text. A string at the root that does not fit its type sets a default instead and
    // leaves this false.
    bool none() const { return none_; }

    void Null() { OnScalar(Scalar{}); }
    void Bool(bool b) { Value<Scalar::Kind::Bool, &Scalar::b>(b); }
    void Int(std::int64_t i) { Value<Scalar::Kind::Int, &Scalar::i>(i); }
    void Uint(std::uint64_t u) { Value<Scalar::Kind::Uint, &Scalar::u>(u); }
    void Double(double d) { Value<Scalar::Kind::Double, &Scalar::d>(d); }
    void String(std::string_view text) { Value<Scalar::Kind::String, &Scalar::s>(text); }
    // False once the value nests deeper than kMaxJsonDepth: the caller stops there and
    // the whole text is refused.
    bool StartObject() { return Enter() && (OnStart(true), true); }
    bool StartArray() { return Enter() && (OnStart(false), true); }
    bool tooDeep() const { return tooDeep_; }

    void Key(std::string_view key) {
        if (inRaw_) {
            // The key is copied because the view points at the parser's string, while RawSlot
            // needs it when the value arrives.
            rawKey_.assign(key);
            return;
        }
        if (stack_.empty()) return;
        Frame& f = stack_.back();
        // Keys inside a skipped object are dropped here.
        if (f.kind != Frame::Kind::Record) return;
        const FieldSlot* slot = f.layout->Find(key, f.hint);
        // An unknown key leaves an empty position, so the value that follows is dropped, whether a
        // scalar or a whole container.
        f.pending = slot ? Pos{slot->ops, static_cast<char*>(f.obj) + slot->offset, true} : Pos{};
    }

    void End() {
        if (depth_ > 0) --depth_;
        if (inRaw_) {
            RawEnd();
            return;
        }
        if (stack_.empty()) return;
        Frame& f = stack_.back();
        // A Skip frame covers a whole subtree. For an unknown key holding {"y":[1]} the depth goes
        // 1, 2, 1, 0, and only the last step pops the frame.
        if (f.kind == Frame::Kind::Skip && --f.depth > 0) return;
        stack_.pop_back();
    }

private:
    struct Frame {
        enum class Kind : std::uint8_t { Record, List, Skip } kind = Kind::Skip;
        void* obj = nullptr;
        const Layout* layout = nullptr;
        std::size_t hint = 0;
        Pos pending;
        const TypeOps* listOps = nullptr;
        const TypeOps* elem = nullptr;
        int depth = 0;
    };

    // Field names the member of Scalar that belongs to kind K. The two must match, since later
    // readers choose the member by kind alone.
    template <Scalar::Kind K, auto Scalar::*Field, class V>
    void Value(V v) {
        Scalar s;
        s.kind = K;
        s.*Field = v;
        OnScalar(s);
    }

    // Counts open containers of every sort, skipped and raw ones included, so even ignored data
    // cannot nest past the limit. The error is logged once.
    bool Enter() {
        if (++depth_ <= engine::kMaxJsonDepth) return true;
        if (!tooDeep_) engine::Log::Errorf("Record binding: the value nests deeper than {} levels; refused", engine::kMaxJsonDepth);
        tooDeep_ = true;
        return false;
    }

    bool Skipping() const { return !stack_.empty() && stack_.back().kind == Frame::Kind::Skip; }

    // Uses up the position it returns: the root is given once, a record's pending field is
    // cleared, and a list grows by one element. Call it exactly once per value, or lists gain
    // stray elements.
    Pos NextPos() {
        if (stack_.empty()) {
            if (rootTaken_) return {};
            rootTaken_ = true;
            return root_;
        }
        Frame& f = stack_.back();
        if (f.kind == Frame::Kind::Record) {
            Pos p = f.pending;
            f.pending = {};
            return p;
        }
        if (f.kind == Frame::Kind::List && f.elem) return Pos{f.elem, f.listOps->append(f.obj), false};
        return {};
    }

    // Called right after NextPos: true when that position was the whole value.
    bool AtRoot() const { return stack_.empty(); }

    void PushSkip() {
        Frame f;
        f.kind = Frame::Kind::Skip;
        f.depth = 1;
        stack_.push_back(f);
    }

    void OnScalar(const Scalar& s) {
        if (inRaw_) {
            RawAdd(ToJson(s));
            return;
        }
        // The skip test comes before NextPos, so a scalar within a skipped subtree changes
        // nothing.
        if (Skipping()) return;
        Pos p = NextPos();
        if (!p.ops) return;
        const TypeOps* o = p.ops;
        if (p.property) {
            // A null keeps the default; a value that does not convert keeps it too.
            if (s.kind != Scalar::Kind::Null && o->shape == Shape::Scalar) o->tryParse(p.dst, s);
            // A scalar sent to a list or record field also ends here: {"items":5} leaves items as
            // it was, with no warning.
            return;
        }
        // Stricter than the property rule above: in a list of integers the element "12" becomes
        // the default, while an integer field given "12" still goes through tryParse.
        if (s.kind == Scalar::Kind::String) {
            // A text binds only to a text; anything else gets its default.
            switch (o->shape) {
                case Shape::Scalar:
                    if (o->isText) o->tryParse(p.dst, s);
                    else o->reset(p.dst);
                    break;
                case Shape::Record:
                // A string in place of a record yields a freshly made record, not a null pointer
                // as a JSON null or a number does further down.
                case Shape::RecordPtr: o->make(p.dst); break;
                case Shape::List: o->clear(p.dst); break;
                default: o->reset(p.dst); break;
            }
            return;
        }
        if (s.kind != Scalar::Kind::Null && o->shape == Shape::Scalar && o->tryParse(p.dst, s)) return;
        LogCannotConvert();
        // stack_ is still empty here only for the outermost value, so a bad list element or field
        // does not mark the whole result as none.
        if (AtRoot()) none_ = true;
        // A null in a list of record pointers stays as a null element, so positions are kept and
        // code reading such a list must expect null entries.
        if (o->shape == Shape::RecordPtr) o->setNull(p.dst);
        else o->reset(p.dst);
    }

    void OnStart(bool isObject) {
        if (inRaw_) {
            RawStart(isObject);
            return;
        }
        if (Skipping()) {
            // Nested containers only raise the count in the existing Skip frame; End lowers it
            // again.
            ++stack_.back().depth;
            return;
        }
        Pos p = NextPos();
        const TypeOps* o = p.ops;
        if (!o) {
            // Even an ignored container needs a frame, because its closing event would otherwise
            // pop the frame of its parent.
            PushSkip();
            return;
        }
        switch (o->shape) {
            case Shape::Raw: RawBegin(p, isObject); return;
            case Shape::Record:
            case Shape::RecordPtr: {
                // The record is made before the kind of container is checked, so an array given in
                // its place leaves a new record whose fields were not bound.
                void* rec = o->make(p.dst);
                if (!isObject) {
                    LogNotAList();
                    PushSkip();
                    return;
                }
                Frame f;
                f.kind = Frame::Kind::Record;
                f.obj = rec;
                f.layout = o->layout();
                stack_.push_back(f);
                return;
            }
            case Shape::List: {
                // Clearing first means the incoming list replaces the old one, and for a repeated
                // key the last list wins. An object in place of a list leaves it empty.
                o->clear(p.dst);
                // A list type without an append operation cannot take elements, so its content is
                // skipped and it stays empty.
                if (isObject || !o->append) {
                    PushSkip();
                    return;
                }
                Frame f;
                f.kind = Frame::Kind::List;
                f.obj = p.dst;
                f.listOps = o;
                f.elem = o->elem();
                stack_.push_back(f);
                return;
            }
            case Shape::Scalar:
            case Shape::Opaque:
                if (!isObject) LogNotAList();
                // A text target gets nothing; any other gets a fresh default.
                if (o->isText) {
                    // At the root the untouched text is reported through none, so the caller can
                    // tell it from an empty string that was really sent.
                    if (AtRoot()) none_ = true;
                } else {
                    o->reset(p.dst);
                }
                PushSkip();
                return;
        }
    }

    // --- values kept as they arrived ---

    static nlohmann::ordered_json ToJson(const Scalar& s) {
        switch (s.kind) {
            case Scalar::Kind::Bool: return s.b;
            case Scalar::Kind::Int: return s.i;
            case Scalar::Kind::Uint: return s.u;
            case Scalar::Kind::Double: return s.d;
            case Scalar::Kind::String: return std::string(s.s);
            // Only Null is left for this branch, and it becomes a JSON null, so raw trees keep
            // their nulls while record fields ignore them.
            default: return nullptr;
        }
    }

    void RawBegin(const Pos& p, bool isObject) {
        inRaw_ = true;
        // The target is remembered here because no frame is pushed; RawEnd needs it once the tree
        // is complete.
        rawDst_ = p;
        rawValue_ = isObject ? nlohmann::ordered_json::object() : nlohmann::ordered_json::array();
        rawStack_.clear();
        rawStack_.push_back(&rawValue_);
    }
    // Returns the place for the next raw value: the member named by rawKey_, or a new array
    // element that starts as null. A repeated key reuses its member, so the last value wins.
    // Growth may move the container's earlier children, but those are already closed, so no
    // pointer in rawStack_ refers to them.
    nlohmann::ordered_json& RawSlot() {
        nlohmann::ordered_json& top = *rawStack_.back();
        if (top.is_object()) return top[rawKey_];
        top.push_back(nullptr);
        return top.back();
    }
    void RawAdd(nlohmann::ordered_json v) { RawSlot() = std::move(v); }
    void RawStart(bool isObject) {
        nlohmann::ordered_json& slot = RawSlot();
        slot = isObject ? nlohmann::ordered_json::object() : nlohmann::ordered_json::array();
        rawStack_.push_back(&slot);
    }
    // The tree is handed over only when its outermost container closes, so a parse that breaks off
    // inside it never writes the target.
    void RawEnd() {
        rawStack_.pop_back();
        if (!rawStack_.empty()) return;
        inRaw_ = false;
        rawDst_.ops->rawAssign(rawDst_.dst, std::move(rawValue_));
        rawValue_ = nullptr;
    }

    Pos root_;
    int depth_ = 0;
    bool tooDeep_ = false;
    bool rootTaken_ = false;
    bool none_ = false;
    std::vector<Frame> stack_;
    bool inRaw_ = false;
    Pos rawDst_;
    nlohmann::ordered_json rawValue_;
    std::vector<nlohmann::ordered_json*> rawStack_;
    std::string rawKey_;
};

// nlohmann's event interface, forwarded to the binder.
struct SaxAdapter {
    using J = nlohmann::json;
    // Held by reference: the binder must outlive the adapter, and its flags are read after the
    // parse.
    Binder& b;
    bool null() {
        b.Null();
        return true;
    }
    bool boolean(bool v) {
        b.Bool(v);
        return true;
    }
    bool number_integer(J::number_integer_t v) {
        b.Int(v);
        return true;
    }
    bool number_unsigned(J::number_unsigned_t v) {
        b.Uint(v);
        return true;
    }
    // The number's original text is dropped, so a text field receives the double as DoubleText
    // prints it, not as it was spelled in the JSON.
    bool number_float(J::number_float_t v, const J::string_t&) {
        b.Double(v);
        return true;
    }
    bool string(J::string_t& v) {
        b.String(v);
        return true;
    }
    bool binary(J::binary_t&) { return true; }
    // Returning false makes sax_parse stop at once, which is how the depth limit ends a parse.
    bool start_object(std::size_t) { return b.StartObject(); }
    bool key(J::string_t& k) {
        b.Key(k);
        return true;
    }
    bool end_object() {
        b.End();
        return true;
    }
    bool start_array(std::size_t) { return b.StartArray(); }
    bool end_array() {
        b.End();
        return true;
    }
    // Ends the parse without throwing. Values bound before the error stay in the target, so a
    // retry has to reset it first.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

// False when the document nests too deep to bind (the binder has said so).
template <class J>
bool Walk(const J& j, Binder& b) {
    using nlohmann::detail::value_t;
    // Sends the same events in the same order as the text parser, so both routes share the binding
    // rules. The binder refuses a container before its children are visited, which also bounds
    // this recursion.
    switch (j.type()) {
        case value_t::object:
            if (!b.StartObject()) return false;
            for (auto it = j.begin(); it != j.end(); ++it) {
                b.Key(it.key());
                if (!Walk(it.value(), b)) return false;
            }
            b.End();
            break;
        case value_t::array:
            if (!b.StartArray()) return false;
            for (const auto& e : j)
                if (!Walk(e, b)) return false;
            b.End();
            break;
        case value_t::string: b.String(j.template get_ref<const typename J::string_t&>()); break;
        case value_t::boolean: b.Bool(j.template get<bool>()); break;
        case value_t::number_integer: b.Int(j.template get<std::int64_t>()); break;
        case value_t::number_unsigned: b.Uint(j.template get<std::uint64_t>()); break;
        case value_t::number_float: b.Double(j.template get<double>()); break;
        // Null lands here, and so do the binary and discarded kinds, which have no event of their
        // own.
        default: b.Null(); break;
    }
    return true;
}

// Servers may put raw line breaks inside strings; JSON wants them escaped.
std::optional<std::string> EscapeRawLineBreaks(std::string_view text) {
    // Tracks whether the scan is inside a string, because line breaks between tokens are legal and
    // must stay. The escaped flag keeps \" from being taken for the end of the string.
    bool inString = false, escaped = false, changed = false;
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            } else if (c == '\n' || c == '\r' || c == '\t') {
                // A raw tab is escaped too, since JSON forbids it inside a string just like a line
                // break.
                out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
                changed = true;
                continue;
            }
        } else if (c == '"') {
            inString = true;
        }
        out += c;
    }
    // No result means the text would be the same as before, so the caller can skip a second parse
    // that would fail again.
    if (!changed) return std::nullopt;
    return out;
}

// Runs one parse with a fresh binder. On false the target may be partly filled. The none and
// tooDeep pointers may be null, and they are set on failure as well.
bool SaxBind(std::string_view text, const TypeOps* ops, void* dst, bool* none, bool* tooDeep) {
    Binder binder(ops, dst);
    SaxAdapter sax{binder};
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &sax);
    } catch (const std::exception&) {
        // An exception from the parser or from a type's operations counts as a failed bind and
        // does not reach the caller.
        ok = false;
    }
    if (none) *none = binder.none();
    if (tooDeep) *tooDeep = binder.tooDeep();
    return ok;
}

// False here means only that the document nests too deep; values of the wrong type follow the
// binder's defaults and still give true.
template <class J>
bool BindWalk(const J& doc, const TypeOps* ops, void* dst, bool* none) {
    Binder binder(ops, dst);
    const bool ok = Walk(doc, binder);
    if (none) *none = binder.none();
    return ok;
}

// A static inside a function is built on first use, so other files can register layouts during
// static initialisation in whatever order they start.
std::unordered_map<std::type_index, const Layout*>& Layouts() {
    static std::unordered_map<std::type_index, const Layout*> map;
    return map;
}

// Records are stored by name, and the type index leads only to that name. std::less<> lets a
// string_view be looked up without building a string. Map nodes do not move, so pointers to
// entries stay valid as more are added.
struct RecordTypes {
    std::map<std::string, RecordType, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameByType;
};
RecordTypes& Types() {
    static RecordTypes t;
    return t;
}

}  // namespace

// --- conversions ------------------------------------------------------------------------

namespace {

// Sign and magnitude of an integer value, whatever form it came in. A number with a
// fraction reads as its text, which an integer refuses.
bool IntegerOf(const Scalar& s, bool& negative, std::uint64_t& magnitude) {
    switch (s.kind) {
        case Scalar::Kind::Int:
            negative = s.i < 0;
            // Adding one before negating avoids overflow at the lowest value: for
            // -9223372036854775808 this gives 9223372036854775807 + 1, which fits the unsigned
            // type.
            magnitude = negative ? static_cast<std::uint64_t>(-(s.i + 1)) + 1 : static_cast<std::uint64_t>(s.i);
            return true;
        case Scalar::Kind::Uint:
            negative = false;
            magnitude = s.u;
            return true;
        case Scalar::Kind::Double: return ParseIntegerText(engine::text::DoubleText(s.d), negative, magnitude);
        case Scalar::Kind::String: return ParseIntegerText(s.s, negative, magnitude);
        default: return false;
    }
}

}  // namespace

// Accepts an integer in whatever form it arrives, provided it lies within min and max; a bool or a
// null is refused.
bool ParseSigned(const Scalar& s, std::int64_t min, std::int64_t max, std::int64_t& out) {
    bool negative;
    std::uint64_t mag;
    if (!IntegerOf(s, negative, mag)) return false;
    if (negative) {
        // The magnitude allowed below zero, computed without overflow: a min of -128 gives 127 + 1
        // = 128.
        const std::uint64_t limit = static_cast<std::uint64_t>(-(min + 1)) + 1;
        if (mag > limit) return false;
        // Subtracts in two steps so the lowest value never exists as a positive number: a
        // magnitude of 128 gives -127 - 1 = -128.
        out = mag == 0 ? 0 : -static_cast<std::int64_t>(mag - 1) - 1;
    } else {
        if (mag > static_cast<std::uint64_t>(max)) return false;
        out = static_cast<std::int64_t>(mag);
    }
    return true;
}

bool ParseUnsigned(const Scalar& s, std::uint64_t max, std::uint64_t& out) {
    bool negative;
    std::uint64_t mag;
    if (!IntegerOf(s, negative, mag)) return false;
    // "-0" passes as zero while "-1" is refused.
    if ((negative && mag != 0) || mag > max) return false;
    out = mag;
    return true;
}

bool ParseDouble(const Scalar& s, double& out) {
    switch (s.kind) {
        // Integers beyond 2 to the power 53 may be rounded here, as a double cannot hold each of
        // them.
        case Scalar::Kind::Int: out = static_cast<double>(s.i); return true;
        case Scalar::Kind::Uint: out = static_cast<double>(s.u); return true;
        case Scalar::Kind::Double: out = s.d; return true;
        case Scalar::Kind::String: return ParseFloatingText(s.s, out);
        default: return false;
    }
}

bool ParseFloat(const Scalar& s, float& out) {
    switch (s.kind) {
        case Scalar::Kind::Int: out = static_cast<float>(s.i); return true;
        case Scalar::Kind::Uint: out = static_cast<float>(s.u); return true;
        case Scalar::Kind::Double: out = static_cast<float>(s.d); return true;
        // The text is parsed straight to float rather than through ParseDouble, so a value in
        // range is rounded once, not twice.
        case Scalar::Kind::String: return ParseFloatingText(s.s, out);
        default: return false;
    }
}

bool ParseBool(const Scalar& s, bool& out) {
    if (s.kind == Scalar::Kind::Bool) {
        out = s.b;
        return true;
    }
    // A number's text ("1") is no bool; only the words are.
    if (s.kind != Scalar::Kind::String) return false;
    // White space around the word is ignored, and so is its case: " TRUE " reads as true.
    std::string_view t = Trim(s.s);
    if (EqualsIgnoreCase(t, "true")) out = true;
    else if (EqualsIgnoreCase(t, "false")) out = false;
    else return false;
    return true;
}

// A string is taken over as it stands, without trimming. Numbers and bools become text, true
// giving "True", and a null is refused so the old text can stay.
bool ParseText(const Scalar& s, std::string& out) {
    switch (s.kind) {
        case Scalar::Kind::String: out.assign(s.s); return true;
        case Scalar::Kind::Int: out = std::to_string(s.i); return true;
        case Scalar::Kind::Uint: out = std::to_string(s.u); return true;
        case Scalar::Kind::Double: out = engine::text::DoubleText(s.d); return true;
        case Scalar::Kind::Bool: out = BoolText(s.b); return true;
        default: return false;
    }
}

// --- printing -----------------------------------------------------------------------------

void PrintInt(std::int64_t v, std::string& out) { out += std::to_string(v); }
void PrintUint(std::uint64_t v, std::string& out) { out += std::to_string(v); }
void PrintDouble(double v, std::string& out) { out += engine::text::DoubleText(v); }
void PrintFloat(float v, std::string& out) { out += engine::text::FloatText(v); }
void PrintBool(bool v, std::string& out) { out += BoolText(v); }

// Prints one field per line by adding each slot's offset to the record's address, so the layout
// must belong to the record's actual type.
std::string RecordToString(const void* record, const Layout& layout, const std::string& typeName) {
    std::string out = "---------" + typeName + " : -----------";
    const char* base = static_cast<const char*>(record);
    for (const FieldSlot& f : layout.fields) {
        const void* field = base + f.offset;
        out += "\n    ";
        if (f.ops->asOutputAll) {
            // A field that yields a nested printable object contributes its own block without the
            // field name; on null the field is printed as an ordinary value.
            if (const OutputAll* nested = f.ops->asOutputAll(field)) {
                out += nested->ToString();
                continue;
            }
        }
        out += f.name;
        out += " =  ";
        f.ops->print(field, out);
    }
    out += "\n    ===========================";
    return out;
}

// --- registries --------------------------------------------------------------------------

void RegisterLayout(const Layout* layout) { Layouts()[layout->type] = layout; }

// Null for a type that was not registered. The map holds the registered pointer itself, so a
// layout must outlive its use, and registering a type again replaces the earlier one.
const Layout* FindLayout(std::type_index type) {
    auto it = Layouts().find(type);
    return it == Layouts().end() ? nullptr : it->second;
}

// Prefers the name in the engine's type registry and falls back to the demangled C++ name for
// types not listed there.
std::string TypeNameOf(const std::type_info& type) {
    if (auto* info = engine::TypeRegistry::Get().Find(std::type_index(type))) return info->name;
    return engine::DemangledName(type);
}

// Adding a name again overwrites its entry in place, so pointers returned earlier then show the
// new content.
void AddRecordType(RecordType type) {
    RecordTypes& t = Types();
    t.nameByType[type.type] = type.name;
    std::string name = type.name;
    t.byName[name] = std::move(type);
}

const RecordType* FindRecordType(std::string_view name) {
    RecordTypes& t = Types();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

// Goes from type to name to entry, so lookups by type and by name end at the same stored object.
const RecordType* FindRecordType(std::type_index type) {
    RecordTypes& t = Types();
    auto it = t.nameByType.find(type);
    return it == t.nameByType.end() ? nullptr : FindRecordType(it->second);
}

// --- binding ------------------------------------------------------------------------------

bool BindText(std::string_view text, const TypeOps* ops, void* dst, bool* none) {
    bool tooDeep = false;
    // The text is tried as it is first, so well-formed input pays nothing for the escaping pass.
    if (SaxBind(text, ops, dst, none, &tooDeep)) return true;
    // Escaping cannot make a text less deep, so a second try would be pointless.
    if (tooDeep) return false;
    auto fixed = EscapeRawLineBreaks(text);
    if (!fixed) return false;
    // Wipes what the failed first pass wrote, so fields from the broken read do not mix with those
    // of the second.
    if (ops->shape == Shape::RecordPtr) ops->setNull(dst);
    else ops->reset(dst);
    // This pass overwrites none with its own answer. If it fails too, the target may be left
    // partly filled.
    return SaxBind(*fixed, ops, dst, none, nullptr);
}

bool BindDocument(const nlohmann::json& doc, const TypeOps* ops, void* dst, bool* none) {
    return BindWalk(doc, ops, dst, none);
}

// The ordered document gets its own overload because it is a different C++ type; its members are
// visited in the order they were inserted, not sorted by key.
bool BindDocument(const nlohmann::ordered_json& doc, const TypeOps* ops, void* dst, bool* none) {
    return BindWalk(doc, ops, dst, none);
}

}  // namespace recordbind
