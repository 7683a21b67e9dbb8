#pragma once
// A transform with a rectangle laid out inside its parent's rectangle.
//
// The rectangle's corners are anchored at fractions of the parent rectangle (anchorMin,
// anchorMax); sizeDelta is what the rectangle adds to the span between its anchors, and
// anchoredPosition places the pivot relative to the anchor point. localPosition follows from
// these; code that writes localPosition (or position) directly is picked up the next time
// the rectangle is read, so both styles of code work on the same object.
#include "engine/core/Transform.h"

#include <array>

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition();
    Vector3 anchoredPosition3D();
    Vector2 offsetMin();
    Vector2 offsetMax();

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors on one parent edge, inset from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local space (the pivot is at the origin).
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    void GetLocalCorners(Vector3 out[4]) const;
    std::array<Vector3, 4> worldCorners() const;

    // The parent's rectangle, or an empty one at the origin when the parent is no rectangle.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // True when the screen point lies inside this rectangle, as seen through its canvas
    // (screen pixels, origin bottom-left).
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The point of this rectangle's plane under a screen point, in local space.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;

    template <class V>
    void Fields(V& v);

    // Takes in a direct write of localPosition; the rectangle code calls it before reading.
    void Pull();

protected:
    void OnTransformParentChanged() override;

private:
    friend class Canvas;
    Vector2 AnchorReference(const Rect& parent) const;
    void Push();
    // A change of this rectangle: children read their positions first, follow afterwards.
    template <class F>
    void ChangeRect(F&& change);
    void PullChildren();
    void PushChildren();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_{0, 0};
    Vector2 synced_{0, 0};  // localPosition xy when anchoredPosition was last applied
};

template <class V>
void RectTransform::Fields(V& v) {
    Pull();
    Transform::Fields(v);
    Vector2 offMin = offsetMin(), offMax = offsetMax();
    Vector3 anchored3 = anchoredPosition3D();
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("sizeDelta", sizeDelta_);
    v("anchoredPosition", anchoredPosition_);
    if constexpr (std::is_same_v<V, FieldReader>) {
        const Json& o = v.object;
        Vector2 readAnchored = anchoredPosition_;
        v("anchoredPosition3D", anchored3);
        v("offsetMin", offMin);
        v("offsetMax", offMax);
        if (o.contains("anchoredPosition")) {
            anchoredPosition_ = readAnchored;
        } else if (o.contains("anchoredPosition3D")) {
            anchoredPosition_ = Vector2(anchored3);
            localPosition_.z = anchored3.z;
        } else if (o.contains("localPosition")) {
            anchoredPosition_ = Vector2(localPosition_) - AnchorReference(parentRect());
        }
        if (o.contains("offsetMin")) SetOffsetMin(offMin);
        if (o.contains("offsetMax")) SetOffsetMax(offMax);
        Push();
    }
}

}  // namespace engine
