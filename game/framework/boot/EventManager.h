#pragma once
// The process-wide, synchronous event bus. Handlers are keyed by the type argument of
// the call (no base- or derived-type matching) and run in registration order on the
// sender's thread.
//
//   EventManager::Instance()->AddListener(this, &MapWindow::OnDataUpdate);
//   EventManager::Instance()->Sent(&args);
//   EventManager::Instance()->RemoveListener(this, &MapWindow::OnDataUpdate);
//
// A handler is a free function or a method on an object; two handlers are the same when
// they call the same method on the same object, which is why lambdas are not taken.
#include "engine/core/Object.h"

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

class EventManager {
public:
    template <class T>
    class EventDelegate {
    public:
        using Function = void (*)(const T& e);

        EventDelegate(Function fn) : call_([fn](const T& e) { fn(e); }) {
            static_assert(sizeof(Function) <= sizeof(Key));
            std::memcpy(method_.data(), &fn, sizeof fn);
            type_ = std::type_index(typeid(Function));
        }

        template <class C, class M>
            requires std::derived_from<C, M>
        EventDelegate(C* target, void (M::*method)(const T& e)) {
            Bind(static_cast<M*>(target), method);
        }

        template <class C, class M>
            requires std::derived_from<C, M>
        EventDelegate(const C* target, void (M::*method)(const T& e) const) {
            Bind(static_cast<const M*>(target), method);
        }

        // A method whose object has been destroyed is not called.
        void operator()(const T& e) const {
            if (life_ && !life_->object) return;
            call_(e);
        }

        friend bool operator==(const EventDelegate& a, const EventDelegate& b) {
            return a.target_ == b.target_ && a.type_ == b.type_ && a.method_ == b.method_;
        }

    private:
        using Key = std::array<unsigned char, 2 * sizeof(void*)>;

        template <class Obj, class Method>
        void Bind(Obj* target, Method method) {
            static_assert(sizeof(Method) <= sizeof(Key));
            target_ = target;
            type_ = std::type_index(typeid(Method));
            std::memcpy(method_.data(), &method, sizeof method);
            if constexpr (std::derived_from<std::remove_const_t<Obj>, engine::Object>)
                life_ = static_cast<const engine::Object*>(target)->life();
            call_ = [target, method](const T& e) { (target->*method)(e); };
        }

        const void* target_ = nullptr;
        std::type_index type_{typeid(void)};
        Key method_{};
        std::shared_ptr<engine::Life> life_;
        std::function<void(const T&)> call_;
    };

    static EventManager* Instance();

    template <class T>
    void AddListener(EventDelegate<T> listener) {
        auto& entry = _delegates[std::type_index(typeid(T))];
        auto handlers = std::make_shared<Handlers<T>>();
        if (entry) handlers->list = static_cast<const Handlers<T>&>(*entry).list;
        handlers->list.push_back(std::move(listener));
        entry = std::move(handlers);
    }
    template <class T, class C, class M>
    void AddListener(C* target, void (M::*method)(const T& e)) {
        AddListener<T>(EventDelegate<T>(target, method));
    }
    template <class T>
    void AddListener(void (*fn)(const T& e)) {
        AddListener<T>(EventDelegate<T>(fn));
    }

    // Removes the last registered occurrence; the type's entry goes with its last handler.
    template <class T>
    void RemoveListener(const EventDelegate<T>& listener) {
        auto it = _delegates.find(std::type_index(typeid(T)));
        if (it == _delegates.end()) return;
        const auto& list = static_cast<const Handlers<T>&>(*it->second).list;
        for (size_t i = list.size(); i-- > 0;) {
            if (!(list[i] == listener)) continue;
            if (list.size() == 1) {
                _delegates.erase(it);
                return;
            }
            auto handlers = std::make_shared<Handlers<T>>();
            handlers->list = list;
            handlers->list.erase(handlers->list.begin() + static_cast<std::ptrdiff_t>(i));
            it->second = std::move(handlers);
            return;
        }
    }
    template <class T, class C, class M>
    void RemoveListener(C* target, void (M::*method)(const T& e)) {
        RemoveListener<T>(EventDelegate<T>(target, method));
    }
    template <class T>
    void RemoveListener(void (*fn)(const T& e)) {
        RemoveListener<T>(EventDelegate<T>(fn));
    }

    // Calls every handler of T with e. A null e is refused (logged, false) and reaches
    // nobody. Handlers added or removed during the send take effect from the next one.
    template <class T>
    bool Sent(const T* e) {
        if (!e) {
            LogNullEvent();
            return false;
        }
        auto it = _delegates.find(std::type_index(typeid(T)));
        if (it == _delegates.end()) return true;
        // The list is never changed in place, so holding it is the snapshot.
        std::shared_ptr<const HandlersBase> snapshot = it->second;
        for (const auto& handler : static_cast<const Handlers<T>&>(*snapshot).list) handler(*e);
        return true;
    }
    template <class T>
    bool Sent(const std::shared_ptr<T>& e) {
        return Sent<T>(e.get());
    }

    void ClearAll() { _delegates.clear(); }

private:
    EventManager() = default;
    static void LogNullEvent();

    struct HandlersBase {
        virtual ~HandlersBase() = default;
    };
    template <class T>
    struct Handlers : HandlersBase {
        std::vector<EventDelegate<T>> list;
    };

    std::unordered_map<std::type_index, std::shared_ptr<const HandlersBase>> _delegates;
};
