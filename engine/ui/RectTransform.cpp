/*
 * Keeps two descriptions of a rectangle's place in step: anchors, pivot, sizeDelta and
 * anchoredPosition on one side, localPosition on the other. Pull turns a direct localPosition
 * write into anchoredPosition, and Push derives localPosition from the anchored values; synced_
 * holds the position both last agreed on, which is how Pull notices a write in between. Setters
 * that alter size or anchoring go through ChangeRect, which pulls the subtree, applies the change
 * and pushes the subtree again. Sizes are not cached: rect() computes them up the parent chain.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {
// Tolerance for the offset setters, whose current value is computed and so carries rounding;
// stored values are compared exactly with Same.
constexpr float kEps = 1e-6f;
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

RectTransform* RectTransform::parentRectTransform() const { return dynamic_cast<RectTransform*>(parent_); }

Rect RectTransform::parentRect() const {
    if (auto* p = parentRectTransform()) return p->rect();
    return Rect(0, 0, 0, 0);
}

// The anchor point lies where the pivot falls in the span between the anchors. With a parent from
// x -400 to 400, anchors 0 and 0.5 and pivot 0.5, a.x is 0.25 and the point is at -200.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    Vector2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return Vector2(parent.x + parent.width * a.x, parent.y + parent.height * a.y);
}

// A parent 800 wide, anchors 0 and 1 and sizeDelta -20 give width 780; pivot 0.5 then puts x at
// -390.
Rect RectTransform::rect() const {
    Rect p = parentRect();
    Vector2 size = Vector2(p.width, p.height) * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

void RectTransform::Pull() {
    Vector2 local(localPosition_);
    if (Same(local, synced_)) return;
    // Measured against the parent's present rectangle, so this has to run before that rectangle
    // changes.
    anchoredPosition_ = local - AnchorReference(parentRect());
    synced_ = local;
}

void RectTransform::Push() {
    Vector2 local = AnchorReference(parentRect()) + anchoredPosition_;
    localPosition_.x = local.x;
    localPosition_.y = local.y;
    synced_ = local;
}

void RectTransform::PullChildren() {
    for (Transform* c : children_)
        if (auto* r = dynamic_cast<RectTransform*>(c)) {
            r->Pull();
            r->PullChildren();
        }
}

void RectTransform::PushChildren() {
    for (Transform* c : children_)
        if (auto* r = dynamic_cast<RectTransform*>(c)) {
            r->Push();
            r->PushChildren();
        }
}

template <class F>
void RectTransform::ChangeRect(F&& change) {
    // A resized or re-anchored rectangle may change the layout and what draws over what.
    UIBehaviour::MarkChanged();
    // Children derive anchoredPosition from this rectangle, so their direct localPosition writes
    // are taken in while it still has its old shape. Once it has changed, the same writes would be
    // measured against the wrong anchor points.
    Pull();
    if (!children_.empty()) PullChildren();
    change();
    Push();
    if (!children_.empty()) PushChildren();
}

Vector2 RectTransform::anchoredPosition() {
    Pull();
    return anchoredPosition_;
}

Vector3 RectTransform::anchoredPosition3D() {
    Pull();
    return Vector3(anchoredPosition_, localPosition_.z);
}

Vector2 RectTransform::offsetMin() {
    Pull();
    return anchoredPosition_ - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() {
    Pull();
    return anchoredPosition_ + sizeDelta_ * (Vector2(1, 1) - pivot_);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (Same(v, anchorMin_)) return;
    ChangeRect([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (Same(v, anchorMax_)) return;
    ChangeRect([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (Same(min, anchorMin_) && Same(max, anchorMax_)) return;
    ChangeRect([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 v) {
    if (Same(v, pivot_)) return;
    // Unlike the other setters the pivot keeps anchoredPosition, so the rectangle moves
    // around its new pivot as an editor would show it.
    ChangeRect([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (Same(v, sizeDelta_)) {
        // Even an unchanged size takes in a direct localPosition write.
        Pull();
        return;
    }
    ChangeRect([&] { sizeDelta_ = v; });
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Without this, v would be compared with a stale position when localPosition was written
    // directly.
    Pull();
    if (Same(v, anchoredPosition_)) return;
    anchoredPosition_ = v;
    Push();  // the rectangle keeps its size, so the children's local positions stand
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    SetAnchoredPosition(Vector2(v));
    localPosition_.z = v.z;
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    if (std::abs(offset.x) < kEps && std::abs(offset.y) < kEps) return;
    // Moves one corner and leaves the opposite one in place. An offset of 10 with pivot 0.5 takes
    // 10 off sizeDelta and adds 5 to anchoredPosition: offsetMin rises by 10, offsetMax stays.
    ChangeRect([&] {
        sizeDelta_ -= offset;
        anchoredPosition_ += offset * (Vector2(1, 1) - pivot_);
    });
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    if (std::abs(offset.x) < kEps && std::abs(offset.y) < kEps) return;
    ChangeRect([&] {
        sizeDelta_ += offset;
        anchoredPosition_ += offset * pivot_;
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect p = parentRect();
    float parentSize = i == 0 ? p.width : p.height;
    Vector2 sd = sizeDelta_;
    // In a parent 800 wide with anchors 0.25 and 0.75 the span is 400, so size 500 needs sizeDelta
    // 100.
    sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchorValue = end ? 1.0f : 0.0f;
    Pull();
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
    amin[axis] = anchorValue;
    amax[axis] = anchorValue;
    sd[axis] = size;
    // anchoredPosition places the pivot, not the edge. For the right edge, inset 10, size 100 and
    // pivot 0.5 give -60, which puts the rectangle's right side at -10 from the parent's.
    ap[axis] = end ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    ChangeRect([&] {
        anchorMin_ = amin;
        anchorMax_ = amax;
        sizeDelta_ = sd;
        anchoredPosition_ = ap;
    });
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = Vector3(r.x, r.y, 0);
    out[1] = Vector3(r.x, r.yMax(), 0);
    out[2] = Vector3(r.xMax(), r.yMax(), 0);
    out[3] = Vector3(r.xMax(), r.y, 0);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const_cast<RectTransform*>(this)->Pull();
    GetLocalCorners(out);
    Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(out[i], 1));
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    std::array<Vector3, 4> c;
    GetWorldCorners(c.data());
    return c;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const {
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    return ui::ScreenPointToLocalPoint(this, root, screenPoint, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
    Rect r = rect();
    // Points exactly on an edge count as inside.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

void RectTransform::OnTransformParentChanged() {
    // SetParent(p, false) leaves localPosition alone: anchoredPosition stays and the
    // rectangle lands at the same anchors in the new parent. A world-keeping SetParent has
    // moved localPosition; Pull takes that position in.
    UIBehaviour::MarkChanged();
    Pull();
    Push();
    if (!children_.empty()) PushChildren();
}

LUMORA_REGISTER_AS(engine::RectTransform, "RectTransform");

}  // namespace engine
