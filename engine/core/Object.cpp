#include "engine/core/Object.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cstddef>
#include <new>

namespace engine {
namespace {
int g_nextInstanceId = 1;

// Every object and component has a life handle, and boards, effects and windows make and
// drop hundreds of them at a time: their blocks (the handle with its counts, all of one
// size) are kept for the next object instead of going back to the heap. One list per
// thread, emptied when the thread ends; handles let go after that (statics torn down at
// exit) go straight back to the heap.
struct LifeBlock {
    LifeBlock* next;
};
constexpr std::size_t kLifeBlockSize = 64;
thread_local LifeBlock* t_freeLives = nullptr;
thread_local bool t_livesClosed = false;

struct LifeBlocksCloser {
    ~LifeBlocksCloser() {
        t_livesClosed = true;
        while (LifeBlock* b = t_freeLives) {
            t_freeLives = b->next;
            ::operator delete(b);
        }
    }
};

void* TakeLifeBlock(std::size_t size) {
    if (size > kLifeBlockSize || t_livesClosed) return ::operator new(size);
    thread_local LifeBlocksCloser closer;  // made with the thread's first handle
    (void)closer;
    if (LifeBlock* b = t_freeLives) {
        t_freeLives = b->next;
        return b;
    }
    return ::operator new(kLifeBlockSize);
}

void GiveLifeBlock(void* p, std::size_t size) {
    if (size > kLifeBlockSize || t_livesClosed) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<LifeBlock*>(p);
    b->next = t_freeLives;
    t_freeLives = b;
}

template <class T>
struct LifeAllocator {
    using value_type = T;
    LifeAllocator() = default;
    template <class U>
    LifeAllocator(const LifeAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(TakeLifeBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { GiveLifeBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const LifeAllocator<U>&) const {
        return true;
    }
};
}  // namespace

Object::Object() : life_(std::allocate_shared<Life>(LifeAllocator<Life>(), Life{this})), instanceId_(g_nextInstanceId++) {}

Object::~Object() { life_->object = nullptr; }

std::string Object::ToString() const { return GetName(); }

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    World::Get().QueueDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    World::Get().DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    Transform* root = go->transform()->root();
    World::Get().MoveToScene(root->gameObject(), &World::Get().persistentScene());
}

}  // namespace engine
