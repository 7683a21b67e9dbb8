/*
 * Moves a content rectangle within a view rectangle by drag, wheel, scrollbar or normalized
 * position. UpdateBounds measures both in the view's space, CalculateOffset tells what correction
 * a move needs to stay within limits, and SetContentAnchoredPosition applies moves on the enabled
 * axes. Event handlers move the content at once; LateUpdate handles pending positions,
 * spring-back, inertia and drag velocity, then refreshes the scrollbars and raises onValueChanged
 * if anything moved. CalculateOffset reads the stored bounds, so UpdateBounds has to succeed
 * first.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Slider.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

// Damps a pull past the limit: the result keeps the sign, grows ever more slowly and stays below
// viewSize. With viewSize 100, a pull of 100 gives about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target, as game engines' SmoothDamp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A cheap approximation of exp(-x): x = 1 gives about 0.368.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step went past the target from either side; the value then lands on the target
    // with zero velocity, so the spring does not oscillate.
    if ((originalTo - current > 0) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / std::max(dt, 1e-6f);
    }
    return output;
}

}  // namespace

ScrollRect::~ScrollRect() = default;

RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::InternalEnable() {
    UIBehaviour::InternalEnable();
    HookScrollbars();
}

// Stops the drag and any coasting, so enabling again starts at rest. The scrollbar listeners stay
// hooked; HookScrollbars compares pointers and does not add them twice.
void ScrollRect::InternalDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = Vector2(0, 0);
    UIBehaviour::InternalDisable();
}

// Compares the scrollbars in the fields with those last hooked, so one assigned at run time is
// picked up by the next LateUpdate and the old one loses its listener.
void ScrollRect::HookScrollbars() {
    if (hookedH_.get() != horizontalScrollbar.get()) {
        if (hookedH_) hookedH_->onValueChanged.RemoveListener(hListener_);
        hookedH_ = horizontalScrollbar;
        if (hookedH_) {
            Ref<ScrollRect> self(this);
            hListener_ = hookedH_->onValueChanged.AddListener([self](float v) {
                if (self) self->SetNormalized(v, 0);
            });
        }
    }
    if (hookedV_.get() != verticalScrollbar.get()) {
        if (hookedV_) hookedV_->onValueChanged.RemoveListener(vListener_);
        hookedV_ = verticalScrollbar;
        if (hookedV_) {
            Ref<ScrollRect> self(this);
            vListener_ = hookedV_->onValueChanged.AddListener([self](float v) {
                if (self) self->SetNormalized(v, 1);
            });
        }
    }
}

bool ScrollRect::LocalPoint(Vector2 screen, Vector2& out) const {
    RectTransform* vr = viewRect();
    if (!vr) return false;
    Canvas* c = vr->gameObject()->GetComponentInParent<Canvas>();
    return ui::ScreenPointToLocalPoint(vr, c ? c->rootCanvas() : nullptr, screen, out);
}

// Returns false when there is no view, its matrix cannot be inverted or the corners are not
// finite; callers then must not use the bounds. Without content it succeeds with default content
// bounds.
bool ScrollRect::UpdateBounds() {
    RectTransform* vr = viewRect();
    if (!vr) return false;
    Matrix4x4 toView;
    if (content && !vr->TryWorldToLocal(toView)) return false;
    Rect r = vr->rect();
    viewBounds_.min = Vector2(r.x, r.y);
    viewBounds_.max = Vector2(r.xMax(), r.yMax());
    if (!content) {
        contentBounds_ = Bounds{};
        return true;
    }
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    // All four corners are needed because content rotated or scaled against the view still has to
    // yield an axis-aligned box.
    for (auto& c : corners) {
        Vector2 p(toView * Vector4(c, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) return false;
    contentBounds_.min = lo;
    contentBounds_.max = hi;
    // Content smaller than the view is treated as view-sized, placed by its pivot, so it
    // rests where its pivot says instead of sliding around.
    Vector2 contentSize = contentBounds_.size();
    Vector2 contentPos = contentBounds_.center();
    Vector2 pivot = content->pivot();
    Vector2 excess = viewBounds_.size() - contentSize;
    if (excess.x > 0) {
        // With a view from 0 to 100 and content from 0 to 40 with pivot 0, excess is 60 and the
        // centre moves from 20 to 50. The widened box is 0 to 100, so the content counts as
        // resting at its left edge.
        contentPos.x -= excess.x * (pivot.x - 0.5f);
        contentSize.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        contentPos.y -= excess.y * (pivot.y - 0.5f);
        contentSize.y = viewBounds_.size().y;
    }
    contentBounds_.min = contentPos - contentSize * 0.5f;
    contentBounds_.max = contentPos + contentSize * 0.5f;
    return true;
}

// Returns what must be added to delta to bring the content back to its limit, zero where it fits
// or the axis is off. With a view from 0 to 100 and content from -50 to 150, a delta of 70 puts
// the left edge at 20, so the offset is -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0, 0);
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min, max = contentBounds_.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewBounds_.min.x) offset.x = viewBounds_.min.x - min.x;
        else if (max.x < viewBounds_.max.x) offset.x = viewBounds_.max.x - max.x;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewBounds_.max.y) offset.y = viewBounds_.max.y - max.y;
        else if (min.y > viewBounds_.min.y) offset.y = viewBounds_.min.y - min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    if (!content) return;
    Vector2 cur = content->anchoredPosition();
    // A disabled axis keeps its present position whatever the caller computed.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        content->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2(0, 0); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !content || !UpdateBounds()) return;
    pointerStartLocal_ = Vector2(0, 0);
    LocalPoint(e.position, pointerStartLocal_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !IsActive() || !content) return;
    Vector2 local;
    if (!LocalPoint(e.position, local) || !UpdateBounds()) return;
    Vector2 pointerDelta = local - pointerStartLocal_;
    // Worked out from the start of the drag, not the last event, so rubber-band damping does not
    // build up over successive events.
    Vector2 position = contentStartPosition_ + pointerDelta;
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The position now sits on the limit; subtracting the damped offset lets it go partly
        // past. With a view 100 wide, dragging 100 too far right gives offset -100 and leaves the
        // content about 35.5 past the limit.
        if (offset.x != 0) position.x = position.x - RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y = position.y - RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // velocity_ is kept, so LateUpdate can let the content coast on.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !content || !UpdateBounds()) return;
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel up shows what is above
    if (vertical && !horizontal) {
        // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel also
        // scrolls a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (dragging_) scrolling_ = true;
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass its limit here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    HookScrollbars();
    if (!UpdateBounds()) return;
    // The pending value is cleared before the call because SetNormalized stores it again if the
    // bounds cannot be measured.
    for (int axis = 0; axis < 2; ++axis)
        if (auto v = std::exchange(pendingNormalized_[axis], std::nullopt)) SetNormalized(*v, axis);
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2(0, 0));
    // While dragging, OnDrag alone places the content; a zero dt would move nothing.
    if (dt > 0 && !dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Chosen per axis, so one axis can spring back while the other coasts.
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                float smoothTime = elasticity * (scrolling_ ? 3.0f : 1.0f);
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // decelerationRate is the share of velocity left after one second, whatever the
                // frame rate: 0.25 leaves half after half a second. Speeds under 1 are cut to
                // zero, or the content would creep on for a long time.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checked again after the inertia step, which may have carried the content past its
            // limit.
            offset = CalculateOffset(position - content->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
        // Blends towards the measured speed to even out jerky pointer input: a dt of 0.02 goes 20%
        // of the way, and 0.1 or more takes the new speed whole.
        velocity_ = velocity_ + (newVelocity - velocity_) * std::min(dt * 10, 1.0f);
    }
    Vector2 pos = content->anchoredPosition();
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) || pos != prevPosition_) {
        UpdateScrollbars(offset);
        // The first pass only records the state and sets the scrollbars; it raises no event.
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        // Read again because a listener may have moved the content.
        prevPosition_ = content->anchoredPosition();
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        hasPrev_ = true;
    }
    scrolling_ = false;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    Vector2 cs = contentBounds_.size(), vs = viewBounds_.size();
    if (horizontalScrollbar) {
        // The handle shows the visible share and shrinks when the content is pulled past its
        // limit: view 100 and content 400 give 0.25, or 0.2 with an offset of 20.
        float size = cs.x > 0 ? math::Clamp01((vs.x - std::abs(offset.x)) / cs.x) : 1;
        horizontalScrollbar->SetSize(size);
        // Set without notifying, since onValueChanged would feed the value back into
        // SetNormalized.
        horizontalScrollbar->SetValueWithoutNotify(GetNormalized(0));
    }
    if (verticalScrollbar) {
        float size = cs.y > 0 ? math::Clamp01((vs.y - std::abs(offset.y)) / cs.y) : 1;
        verticalScrollbar->SetSize(size);
        verticalScrollbar->SetValueWithoutNotify(GetNormalized(1));
    }
}

// Returns 0 when the content's minimum edge meets the view's and 1 when the maximum edges meet. A
// view from 0 to 100 over content from -50 to 250 gives 50 / 200 = 0.25; content pulled past a
// limit gives values outside 0 to 1. A pending value is reported as if already applied.
float ScrollRect::GetNormalized(int axis) {
    if (pendingNormalized_[axis]) return *pendingNormalized_[axis];
    UpdateBounds();
    float cs = contentBounds_.size()[axis], vs = viewBounds_.size()[axis];
    // Content that fits has no range to divide by, so the answer is just one end or the other.
    if (cs <= vs + 1e-4f) return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (cs - vs);
}

void ScrollRect::SetNormalized(float value, int axis) {
    if (!content || !std::isfinite(value)) return;
    // The content's size may be out of date until its layout has run, and the range below depends
    // on it.
    if (content->gameObject()->activeInHierarchy()) LayoutRebuilder::ForceRebuildLayoutImmediate(content.get());
    if (!UpdateBounds()) {
        pendingNormalized_[axis] = value;
        return;
    }
    pendingNormalized_[axis].reset();
    // UpdateBounds widens small content to the view, so this is about zero when everything fits
    // and value then has no effect.
    float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    float contentMin = viewBounds_.min[axis] - value * hidden;
    // The content moves in the view's space; its own parent may differ from the view.
    Vector3 lp = content->localPosition();
    float newLocal = lp[axis] + contentMin - contentBounds_.min[axis];
    // Tiny differences are ignored, so setting the present position again does not stop the
    // content's motion.
    if (std::abs(lp[axis] - newLocal) > 0.01f) {
        lp[axis] = newLocal;
        content->SetLocalPosition(lp);
        // Brings anchoredPosition in line with the direct localPosition write.
        content->Pull();
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() { return Vector2(GetNormalized(0), GetNormalized(1)); }
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    // Each axis measures the bounds afresh and can become pending on its own.
    SetNormalized(v.x, 0);
    SetNormalized(v.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() { return GetNormalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
float ScrollRect::verticalNormalizedPosition() { return GetNormalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

LUMORA_REGISTER_AS(engine::ScrollRect, "ScrollRect");

}  // namespace engine
