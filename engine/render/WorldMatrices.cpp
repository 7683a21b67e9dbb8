#include "engine/render/WorldMatrices.h"

#include "engine/core/Transform.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
namespace {

struct Slot {
    const Transform* key = nullptr;
    uint32_t pass = 0;  // the pass the slot was filled in; older ones are free
    Matrix4x4 m{1};
};

// The table: open addressing on the pointer, the pass number marking live slots, so that a
// new pass starts empty without touching the slots.
struct State {
    int open = 0;
    uint32_t pass = 0;
    size_t used = 0;
    std::vector<Slot> slots = std::vector<Slot>(256);
};

State& S() {
    static State s;
    return s;
}

size_t HashOf(const Transform* t, size_t mask) {
    return (std::hash<const void*>()(t) * 0x9E3779B97F4A7C15ull >> 20) & mask;
}

Matrix4x4 LocalMatrix(const Transform* t) {
    // As Transform::localToWorldMatrix composes it.
    return glm::translate(Matrix4x4(1), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
           glm::scale(Matrix4x4(1), t->localScale());
}

void Grow() {
    State& s = S();
    std::vector<Slot> old(s.slots.size() * 2);
    old.swap(s.slots);
    const size_t mask = s.slots.size() - 1;
    for (const Slot& o : old) {
        if (o.pass != s.pass) continue;
        size_t i = HashOf(o.key, mask);
        while (s.slots[i].pass == s.pass) i = (i + 1) & mask;
        s.slots[i] = o;
    }
}

Matrix4x4 Find(const Transform* t) {
    State& s = S();
    size_t mask = s.slots.size() - 1;
    for (size_t i = HashOf(t, mask); s.slots[i].pass == s.pass; i = (i + 1) & mask)
        if (s.slots[i].key == t) return s.slots[i].m;
    // Not kept yet: the parent's first.
    Matrix4x4 m = LocalMatrix(t);
    if (const Transform* parent = t->parent()) m = Find(parent) * m;
    if (2 * (s.used + 1) > s.slots.size()) Grow();
    mask = s.slots.size() - 1;
    size_t i = HashOf(t, mask);
    while (s.slots[i].pass == s.pass) i = (i + 1) & mask;
    s.slots[i] = Slot{t, s.pass, m};
    ++s.used;
    return m;
}

}  // namespace

void WorldMatrices::Begin() {
    State& s = S();
    if (s.open++ > 0) return;
    ++s.pass;
    if (s.pass == 0) {
        // The counter came round: forget every slot.
        for (Slot& slot : s.slots) slot.pass = 0;
        s.pass = 1;
    }
    s.used = 0;
}

void WorldMatrices::End() {
    State& s = S();
    if (s.open > 0) --s.open;
}

Matrix4x4 WorldMatrices::Of(const Transform* t) {
    if (!t) return Matrix4x4(1);
    if (S().open == 0) return t->localToWorldMatrix();
    return Find(t);
}

Vector3 WorldMatrices::PositionOf(const Transform* t) {
    if (!t) return Vector3(0);
    const Transform* parent = t->parent();
    if (!parent) return t->localPosition();
    // As Transform::position: the local position through the parent's matrix.
    return Vector3(Of(parent) * Vector4(t->localPosition(), 1));
}

}  // namespace engine
