#pragma once
// A scroll view: dragging moves `content` inside `viewport` (or this rectangle), with
// inertia after release and an elastic or clamped edge.
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace engine {

class Scrollbar;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect() { onValueChanged.SetOwner(this); }
    ~ScrollRect() override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UIEvent<Vector2> onValueChanged;

    // 0..1 per axis: 0 shows the left / bottom end of the content, 1 the right / top.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v);
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2(0, 0); }
    bool isDragging() const { return dragging_; }
    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

    template <class V>
    void Fields(V& v) {
        UIBehaviour::Fields(v);
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("movementType", movementType);
        v("elasticity", elasticity);
        v("inertia", inertia);
        v("decelerationRate", decelerationRate);
        v("scrollSensitivity", scrollSensitivity);
        v("horizontalScrollbar", horizontalScrollbar);
        v("verticalScrollbar", verticalScrollbar);
        v("onValueChanged", onValueChanged);
    }

protected:
    void InternalEnable() override;
    void InternalDisable() override;

private:
    struct Bounds {
        Vector2 min{0, 0}, max{0, 0};
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds&) const = default;
    };
    // False, with the last bounds kept, while the view is squashed flat (a scale of 0 on
    // the way up, as a window at the start of its opening): nothing can be placed then.
    bool UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalized(float value, int axis);
    float GetNormalized(int axis);
    void UpdateScrollbars(Vector2 offset);
    void HookScrollbars();
    bool LocalPoint(Vector2 screen, Vector2& out) const;

    Bounds viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
    // Positions asked for while the view was flat, applied once it has a size again.
    std::optional<float> pendingNormalized_[2];
    Vector2 velocity_{0, 0};
    Vector2 pointerStartLocal_{0, 0};
    Vector2 contentStartPosition_{0, 0};
    Vector2 prevPosition_{0, 0};
    bool dragging_ = false;
    bool scrolling_ = false;
    bool hasPrev_ = false;
    int hListener_ = 0, vListener_ = 0;
    Ref<Scrollbar> hookedH_, hookedV_;
};

}  // namespace engine
