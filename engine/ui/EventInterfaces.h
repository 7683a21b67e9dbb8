#pragma once
// Pointer event data and the handler interfaces a component implements to receive them.
// An event goes to the object under the pointer, or to the first object up its parents
// with an active, enabled component that handles that kind of event.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {

class Graphic;
class Canvas;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas the graphic is drawn with
    float distance = 0;
    int depth = 0;             // draw index: higher is in front
    int sortingOrder = 0;
    Vector2 screenPosition{0, 0};
    Vector3 worldPosition{0, 0, 0};
    bool isValid() const { return gameObject != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;  // -1 the mouse, 0.. touches
    Vector2 position{0, 0};
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    Vector2 scrollDelta{0, 0};
    InputButton button = InputButton::Left;
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;

    Ref<GameObject> pointerEnter;    // the object the pointer is over (that got Enter)
    Ref<GameObject> pointerPress;    // the object that took the press
    Ref<GameObject> rawPointerPress; // what was under the pointer at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;     // the object receiving drag events
    Ref<GameObject> pointerClick;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    void Use() { used = true; }
    void Reset() { used = false; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
    GameObject* enterEventCamera() const { return nullptr; }
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect() = 0;
};

namespace ui {

// Components of go that handle H and are active and enabled.
template <class H>
std::vector<H*> HandlersOn(GameObject* go) {
    std::vector<H*> out;
    if (!go || !go->activeInHierarchy()) return out;
    for (auto& c : go->components()) {
        auto* h = dynamic_cast<H*>(c.get());
        if (!h || c->IsPendingDestroy()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
        out.push_back(h);
    }
    return out;
}

// The object that would receive an H event sent to go: go or its first ancestor with one.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

// Calls f on every H of go; true when there was one.
template <class H, class F>
bool Execute(GameObject* go, F&& f) {
    auto hs = HandlersOn<H>(go);
    Ref<GameObject> alive(go);
    for (H* h : hs) {
        if (!alive) break;
        f(h);
    }
    return !hs.empty();
}

// Sends to the first object from go upwards that handles H; returns it (or null).
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, f);
    return target;
}

}  // namespace ui
}  // namespace engine
