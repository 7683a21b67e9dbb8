/*
 * Keeps the transform tree and turns local position, rotation and scale into world values. Only
 * local values are stored; world ones are worked out on each call by recursing up parent_, so
 * nothing needs refreshing after a change, but deep trees cost more. A transform's parent_ and
 * that parent's children_ have to agree, and SetParent changes both together and takes the object
 * along into its new parent's scene. The world setters work back through the parent, so it must be
 * in place before they are called.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// A scale of 0 on the way up flattens the space: nothing maps back out of it, and the
// inverse is all infinities and NaN. Those must not be written into positions.
bool Finite(const Matrix4x4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    // Read while the old parent still applies; once parent_ changes, these calls give other
    // values.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        // A child lives in its parent's scene, so ownership of the whole subtree moves too. With
        // no new parent the object stays in the scene it is in.
        Scene* target = parent_->gameObject()->scene();
        if (target != gameObject()->scene()) World::Get().MoveToScene(gameObject(), target);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // The parent's scale is divided out per axis: world 2 under a parent of 4 gives local 0.5.
        // An axis where the parent is 0 cannot be divided and takes the world value as it is.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    for (auto& c : gameObject()->components()) c->OnTransformParentChanged();
    // Everything below moved with it: a UI element deep inside may now be under another
    // canvas. Their transforms keep their own parents, so only the other components hear.
    std::vector<Transform*> below(children_.begin(), children_.end());
    while (!below.empty()) {
        Transform* t = below.back();
        below.pop_back();
        for (auto& c : t->gameObject()->components())
            if (c.get() != t) c->OnTransformParentChanged();
        below.insert(below.end(), t->children_.begin(), t->children_.end());
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Takes one part of the path per turn: "a/b" finds a, drops "a/", then looks for b among a's
// children. Among equal names the first in sibling order wins. An empty path never leaves this
// transform and gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

// A transform counts as its own child here. A null other gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    // A root has no parent list to stand in, so its index is its place among the scene's roots in
    // creation order. That list is built and sorted again on each call.
    if (!parent_) {
        auto roots = gameObject()->scene()->GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    // Roots keep creation order, so there is nothing to set for them.
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts places with this one already taken out: moving A to 1 in A, B, C leaves B,
    // C and gives B, A, C. The clamp turns the huge index from SetAsLastSibling into the end of
    // the list.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::DetachChildren() {
    // Each SetParent takes the child out of children_, so the loop must run over a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

// A point is scaled, then rotated, then moved, then handed to the parent's matrix. With scale 2,
// position (1, 0, 0), no rotation and no parent, local (1, 0, 0) becomes (3, 0, 0).
Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = glm::translate(Matrix4x4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

bool Transform::TryWorldToLocal(Matrix4x4& out) const {
    out = worldToLocalMatrix();
    return Finite(out);
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    // localPosition_ is measured in the parent's space, so the parent's matrix applies and not
    // this one's.
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vector3 p) {
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    // Under a parent of scale 0 every local position lands on the same world point, so
    // the one there is as good as any and stays.
    Matrix4x4 toLocal;
    if (parent_->TryWorldToLocal(toLocal)) localPosition_ = Vector3(toLocal * Vector4(p, 1));
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// Takes the parent's world rotation out of q, so that rotation() multiplies it back in and returns
// q.
void Transform::SetRotation(Quaternion q) {
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * q : q;
}

// Multiplied per axis without regard to rotation, so it is only approximate under a rotated parent
// with uneven scale.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vector3 Transform::TransformPoint(Vector3 p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1));
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Matrix4x4 toLocal;
    return TryWorldToLocal(toLocal) ? Vector3(toLocal * Vector4(p, 1)) : Vector3(0);
}

}  // namespace engine

namespace engine {
LUMORA_REGISTER(Transform);
}
