#pragma once
// Listener lists for UI callbacks (Button.onClick, Slider.onValueChanged...).
//
// Code adds listeners and gets an id back to remove them with. Prefabs name methods instead
// ("onClick": "OnClick_OK" or a list of names): on Invoke each name is sent with
// SendMessage to the owning component's object, then up its parents, stopping at the first
// object that has the method, so a button can call into the window it sits in.
#include "engine/core/Reflection.h"

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;

namespace ui {
// SendMessage of method up the hierarchy from owner's object; true when someone had it.
bool SendUpwards(const Component* owner, const std::string& method, const std::string& arg);

template <class T>
std::string MessageArgument(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
    else if constexpr (std::is_arithmetic_v<T>) {
        std::ostringstream s;
        s << v;
        return s.str();
    } else if constexpr (std::is_convertible_v<T, std::string>) return std::string(v);
    else return {};
}
}  // namespace ui

using ListenerId = int;

template <class... Args>
class UIEvent {
public:
    using Fn = std::function<void(Args...)>;

    UIEvent() = default;
    // Copies keep the method names but neither the owner nor code listeners.
    UIEvent(const UIEvent& o) : methods(o.methods) {}
    UIEvent& operator=(const UIEvent& o) {
        methods = o.methods;
        return *this;
    }

    ListenerId AddListener(Fn fn) {
        int id = nextId_++;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    bool RemoveListener(ListenerId id) {
        for (auto& l : listeners_)
            if (l.id == id && l.fn) {
                l.fn = nullptr;  // compacted once no Invoke is running
                ++holes_;
                Compact();
                return true;
            }
        return false;
    }
    // Code listeners only; the names from the prefab stay, as they are part of the layout.
    void RemoveAllListeners() {
        for (auto& l : listeners_)
            if (l.fn) {
                l.fn = nullptr;
                ++holes_;
            }
        Compact();
    }
    int listenerCount() const { return static_cast<int>(listeners_.size()) - holes_; }

    void Invoke(Args... args) {
        ++invoking_;
        // Listeners added during the call wait for the next one.
        size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!listeners_[i].fn) continue;
            Fn f = listeners_[i].fn;  // a listener may remove itself
            f(args...);
        }
        if (owner_ && !methods.empty()) {
            std::string arg;
            if constexpr (sizeof...(Args) == 1) arg = (ui::MessageArgument(args), ...);
            for (auto& m : methods) ui::SendUpwards(owner_, m, arg);
        }
        --invoking_;
        Compact();
    }

    // The component whose object the method names are sent to.
    void SetOwner(const Component* owner) { owner_ = owner; }
    // Method names from the prefab.
    std::vector<std::string> methods;

private:
    void Compact() {
        if (invoking_ > 0 || holes_ == 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
        holes_ = 0;
    }
    struct Entry {
        ListenerId id;
        Fn fn;
    };
    std::vector<Entry> listeners_;
    const Component* owner_ = nullptr;
    int nextId_ = 1;
    int holes_ = 0;
    int invoking_ = 0;
};

// Prefab form: "Method", ["A", "B"] or null.
template <class... Args>
struct FieldCodec<UIEvent<Args...>> {
    static bool Read(const Json& j, UIEvent<Args...>& v, FieldContext&) {
        v.methods.clear();
        if (j.is_null()) return true;
        if (j.is_string()) {
            if (!j.get<std::string>().empty()) v.methods.push_back(j.get<std::string>());
            return true;
        }
        if (!j.is_array()) return false;
        for (auto& e : j) {
            if (!e.is_string()) return false;
            v.methods.push_back(e.get<std::string>());
        }
        return true;
    }
    static Json Write(const UIEvent<Args...>& v, FieldContext&) {
        Json a = Json::array();
        for (auto& m : v.methods) a.push_back(m);
        return a;
    }
};

}  // namespace engine
