#pragma once
// Position, rotation and scale in a parent/children hierarchy with sibling order.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string_view>
#include <vector>

namespace engine {

class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and scale.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();
    // "a/b/c": direct child a, its child b, its child c. Inactive children count too.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void DetachChildren();

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = math::Euler(e); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(Vector3 e) { SetRotation(math::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    // False when a scale of 0 here or above leaves no way back from the world (out then
    // holds non-finite numbers, not to be used).
    bool TryWorldToLocal(Matrix4x4& out) const;
    Vector3 TransformPoint(Vector3 p) const;
    // The local origin when there is no way back (see TryWorldToLocal).
    Vector3 InverseTransformPoint(Vector3 p) const;
    void Translate(Vector3 d) { localPosition_ += d; }
    void Rotate(Vector3 eulerDegrees) { localRotation_ = localRotation_ * math::Euler(eulerDegrees); }

    template <class V>
    void Fields(V& v) {
        v("localPosition", localPosition_);
        v("localRotation", localRotation_);
        v("localScale", localScale_);
    }

protected:
    friend class GameObject;
    friend class World;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
