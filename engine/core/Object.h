#pragma once
// Base of every engine object, and Ref<T>: a weak handle that reads null once the
// object has been destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

// Shared by an object and every Ref to it; cleared when the object dies.
struct Life {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    virtual std::string GetName() const { return {}; }
    // "name (Type)", used by logs.
    virtual std::string ToString() const;
    const std::shared_ptr<Life>& life() const { return life_; }
    // True between Destroy() and the end of the frame that carries it out.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    // Removes a game object (with its children) or a component at the end of the
    // frame, or after delay seconds of scaled time.
    static void Destroy(Object* obj, float delay = 0.0f);
    static void DestroyImmediate(Object* obj);
    // Keeps a game object's root alive across single-mode scene loads.
    static void DontDestroyOnLoad(Object* obj);

protected:
    friend class World;
    std::shared_ptr<Life> life_;
    int instanceId_ = 0;
    bool pendingDestroy_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->life();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : life_(other.lifeHandle()), ptr_(other.rawPointer()) {}

    T* get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool IsNull() const { return get() == nullptr; }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    const std::shared_ptr<Life>& lifeHandle() const { return life_; }
    T* rawPointer() const { return ptr_; }

private:
    std::shared_ptr<Life> life_;
    T* ptr_ = nullptr;
};

// Anything loaded from resources or bundles (prefabs, text, sprites, clips...).
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;  // file name without folder and extension
    std::string path;  // resource path it was loaded under, if any
};

}  // namespace engine
