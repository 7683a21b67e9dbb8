/*
 * Turns one frame of mouse or touch state into handler calls on UI objects. Process picks fingers
 * or the mouse, updates that pointer's persistent record, raycasts, and then runs UpdateHover,
 * Press, Move and Release on it. What Press stores (press, click and drag targets) decides what
 * Move and Release may send, so a press has to come first. The raycast results kept in the records
 * also answer IsPointerOverGameObject later in the same frame.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/VideoSystem.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {

namespace {
// Enabled systems in the order they were enabled, the last being current(). The pointers are not
// owned, so both disabling and destruction must remove them.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    return s;
}

// The object followed by its ancestors up to the root; empty for null.
std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) out.push_back(t->gameObject());
    return out;
}
}  // namespace

EventSystem::~EventSystem() { std::erase(Systems(), this); }

EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::InternalEnable() {
    UIBehaviour::InternalEnable();
    if (!enabled()) return;
    // Erasing first keeps the list free of duplicates and moves a system enabled again to the
    // back, which makes it current.
    std::erase(Systems(), this);
    Systems().push_back(this);
    UISystem::EnsureInstalled();
}

void EventSystem::InternalDisable() {
    std::erase(Systems(), this);
    UIBehaviour::InternalDisable();
}

// Creates the record on first use. Records are held by pointer and stay after a release, so click
// counting can compare with the previous press.
EventSystem::Pointer& EventSystem::GetPointer(int id) {
    auto& p = pointers_[id];
    if (!p) {
        p = std::make_unique<Pointer>();
        p->data.pointerId = id;
    }
    return *p;
}

// Does not create a record, but a pointer seen once keeps returning its data after it is lifted;
// non-null does not mean pressed.
PointerEventData* EventSystem::GetPointerData(int id) {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second->data;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const {
    out = UISystem::RaycastAll(data.position);
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& data) const {
    return UISystem::RaycastAll(data.position);
}

void EventSystem::Raycast(PointerEventData& d) {
    auto hits = UISystem::RaycastAll(d.position);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

// Real touches are answered from their record, and only if it was processed this frame. Id 0 with
// the mouse button held or just released tries touch 0 first and then falls through to the mouse
// test.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
    int frame = Time::frameCount();
    bool mouseHeld = Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    if (pointerId > 0 || (pointerId == 0 && !mouseHeld)) {
        auto it = pointers_.find(pointerId);
        if (it == pointers_.end() || it->second->frame != frame) return false;
        return it->second->data.pointerCurrentRaycast.isValid();
    }
    if (pointerId == 0) {
        // Touch 0 is the held mouse button unless real fingers are down.
        auto it = pointers_.find(0);
        if (it != pointers_.end() && it->second->frame == frame) return it->second->data.pointerCurrentRaycast.isValid();
    }
    // At most one raycast per frame is made here; when Process has already tested the mouse this
    // frame, its result is reused.
    if (mouseOverFrame_ != frame) {
        mouseOverFrame_ = frame;
        mouseOver_ = !UISystem::RaycastAll(Vector2(Input::mousePosition())).empty();
    }
    return mouseOver_;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.get() == go) return;
    GameObject* old = selected_.get();
    // Stored before the callbacks, so a handler that asks for the selection sees the new object,
    // and selecting that object again from a handler returns at once.
    selected_ = Ref<GameObject>(go);
    if (old) ui::Execute<IDeselectHandler>(old, [](IDeselectHandler* h) { h->OnDeselect(); });
    if (go) ui::Execute<ISelectHandler>(go, [](ISelectHandler* h) { h->OnSelect(); });
}

// Sends exits from the old object upwards, then enters from the new one upwards, both stopping at
// the nearest shared ancestor. Moving from button A to button B in one panel exits A and enters B,
// while the panel gets neither.
void EventSystem::UpdateHover(PointerEventData& d, GameObject* target) {
    GameObject* old = d.pointerEnter.get();
    if (old == target) return;
    auto oldChain = Chain(old), newChain = Chain(target);
    GameObject* common = nullptr;
    for (GameObject* o : oldChain)
        if (std::find(newChain.begin(), newChain.end(), o) != newChain.end()) {
            common = o;
            break;
        }
    for (GameObject* o : oldChain) {
        if (o == common) break;
        ui::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler* h) { h->OnPointerExit(d); });
        std::erase_if(d.hovered, [&](const Ref<GameObject>& r) { return r.get() == o || !r; });
    }
    d.pointerEnter = Ref<GameObject>(target);
    for (GameObject* o : newChain) {
        if (o == common) break;
        ui::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler* h) { h->OnPointerEnter(d); });
        d.hovered.emplace_back(o);
    }
}

void EventSystem::Press(Pointer& p) {
    PointerEventData& d = p.data;
    d.eligibleForClick = true;
    d.delta = Vector2(0, 0);
    d.dragging = false;
    d.useDragThreshold = true;
    d.used = false;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* hit = d.pointerCurrentRaycast.gameObject;
    // Pressing somewhere else ends the selection (an input field loses its focus).
    if (selected_ && ui::GetEventHandler<ISelectHandler>(hit) != selected_.get()) SetSelectedGameObject(nullptr);
    // A down handler may destroy the object that was hit, so the lookups after it check this
    // reference first.
    Ref<GameObject> hitRef(hit);
    GameObject* pressed = ui::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
    GameObject* click = hitRef ? ui::GetEventHandler<IPointerClickHandler>(hit) : nullptr;
    // An object that handles clicks but not presses still counts as pressed, so it takes part in
    // click counting.
    if (!pressed) pressed = click;
    float now = static_cast<float>(Time::unscaledTime());
    // Presses on one object at 1.0 s and 1.2 s give a count of 2; another at 1.6 s starts again at
    // 1, since 0.4 s is past the limit. The time compared is that of the previous press, not its
    // release.
    if (pressed && pressed == d.lastPress.get() && now - d.clickTime < 0.3f) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = Ref<GameObject>(pressed);
    d.pointerClick = Ref<GameObject>(click);
    d.rawPointerPress = Ref<GameObject>(hitRef.get());
    d.lastPress = Ref<GameObject>(pressed);
    // The drag target is fixed here for the whole gesture; OnBeginDrag waits until Move sees
    // enough movement.
    d.pointerDrag = Ref<GameObject>(hitRef ? ui::GetEventHandler<IDragHandler>(hit) : nullptr);
    if (d.pointerDrag)
        ui::Execute<IInitializePotentialDragHandler>(d.pointerDrag.get(), [&](IInitializePotentialDragHandler* h) {
            h->OnInitializePotentialDrag(d);
        });
    p.down = true;
}

void EventSystem::Move(Pointer& p) {
    PointerEventData& d = p.data;
    if (!d.pointerDrag) return;
    if (!d.dragging) {
        // Measured from the press position, not from the last frame, so slow movement adds up.
        // With the default threshold of 10, going from (100, 100) to (106, 108) is exactly 10 and
        // starts the drag.
        float dist = glm::length(d.position - d.pressPosition);
        if (!d.useDragThreshold || dist >= static_cast<float>(pixelDragThreshold)) {
            ui::Execute<IBeginDragHandler>(d.pointerDrag.get(), [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    // The begin handlers receive the event data and may drop the drag target, so it is tested
    // again.
    if (!d.dragging || !d.pointerDrag) return;
    if (d.pointerPress && d.pointerPress.get() != d.pointerDrag.get()) {
        // The drag takes the pointer over from what was pressed: it gets its up, no click.
        ui::Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.pointerClick.Reset();
        d.rawPointerPress.Reset();
    }
    if (d.IsPointerMoving() && d.pointerDrag)
        ui::Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler* h) { h->OnDrag(d); });
}

// The order is up, then click or drop, then end-drag. The dragging flag and the drag target are
// cleared last, so up, click and drop handlers can still read them.
void EventSystem::Release(Pointer& p) {
    PointerEventData& d = p.data;
    if (d.pointerPress)
        ui::Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
    GameObject* hit = d.pointerCurrentRaycast.gameObject;
    GameObject* click = ui::GetEventHandler<IPointerClickHandler>(hit);
    // A click needs the same click handler under the pointer at press and release; sliding between
    // two children of one button still clicks it. A drop is only tried when there is no click.
    if (d.pointerClick && d.pointerClick.get() == click && d.eligibleForClick) {
        ui::Execute<IPointerClickHandler>(click, [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
    } else if (d.pointerDrag && d.dragging && hit) {
        ui::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler* h) { h->OnDrop(d); });
    }
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.pointerClick.Reset();
    d.rawPointerPress.Reset();
    if (d.pointerDrag && d.dragging)
        ui::Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler* h) { h->OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag.Reset();
    p.down = false;
}

void EventSystem::Process() {
    int frame = Time::frameCount();
    bool mouseDown = Input::GetMouseButtonDown(0), mouseUp = Input::GetMouseButtonUp(0);
    bool mouseActive = Input::GetMouseButton(0) || mouseDown || mouseUp;
    Vector2 mouse(Input::mousePosition());
    int tc = Input::touchCount();
    // A single touch exactly at the mouse position while the button is active is taken as the
    // mouse itself, so one press is not handled twice. Two or more touches always go the finger
    // way, and the mouse is then skipped for the frame.
    bool fingers = tc > 0 && !(mouseActive && tc == 1 && Input::GetTouch(0).position == mouse);

    if (fingers) {
        for (int i = 0; i < tc; ++i) {
            Touch t = Input::GetTouch(i);
            // Negative ids are left out, as -1 is the key of the mouse record.
            if (t.fingerId < 0) continue;
            Pointer& p = GetPointer(t.fingerId);
            p.frame = frame;
            PointerEventData& d = p.data;
            // The stored position belongs to this id's previous touch, so a new touch starts with
            // no movement.
            d.delta = t.phase == TouchPhase::Began ? Vector2(0, 0) : t.position - d.position;
            d.position = t.position;
            d.button = PointerEventData::InputButton::Left;
            Raycast(d);
            GameObject* hit = d.pointerCurrentRaycast.gameObject;
            if (t.phase == TouchPhase::Began) {
                UpdateHover(d, hit);
                Press(p);
            } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                if (p.down) {
                    // The last stretch of movement is delivered before the release, and can itself
                    // start a drag.
                    Move(p);
                    Release(p);
                }
                UpdateHover(d, nullptr);  // the data stays for IsPointerOverGameObject this frame
            } else if (p.down) {
                Move(p);
            }
        }
        return;
    }

    Pointer& p = GetPointer(-1);
    PointerEventData& d = p.data;
    d.delta = p.frame < 0 ? Vector2(0, 0) : mouse - d.position;
    d.position = mouse;
    d.button = PointerEventData::InputButton::Left;
    bool hover = !VideoSystem::headless();  // a headless mouse only counts while pressed
    float scroll = Input::mouseScrollDelta().y;
    // An idle headless mouse skips the raycast and the events; its hit is cleared so that no old
    // one stays behind.
    bool need = hover || mouseActive || p.down || scroll != 0;
    p.frame = frame;
    if (!need) {
        d.pointerCurrentRaycast.Clear();
        return;
    }
    Raycast(d);
    // Hands the result to IsPointerOverGameObject, which then needs no raycast of its own this
    // frame.
    mouseOverFrame_ = frame;
    mouseOver_ = d.pointerCurrentRaycast.isValid();
    GameObject* hit = d.pointerCurrentRaycast.gameObject;
    // Touch 0 is the same mouse, for IsPointerOverGameObject(0).
    if (mouseActive) {
        Pointer& t0 = GetPointer(0);
        t0.frame = frame;
        t0.data.position = mouse;
        t0.data.pointerCurrentRaycast = d.pointerCurrentRaycast;
    }
    if (hover || mouseActive || p.down) UpdateHover(d, (hover || Input::GetMouseButton(0)) && !mouseUp ? hit : nullptr);
    if (mouseDown && !p.down) Press(p);
    else if (p.down) Move(p);
    // Tested apart from the press, so a button that goes down and up within one frame gets both
    // and can still click.
    if (mouseUp && p.down) {
        Release(p);
        if (!hover) UpdateHover(d, nullptr);
    }
    if (scroll != 0 && hit) {
        // Set only for the duration of the call, so IsScrolling is false again afterwards.
        d.scrollDelta = Vector2(0, scroll);
        ui::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler* h) { h->OnScroll(d); });
        d.scrollDelta = Vector2(0, 0);
    }
}

LUMORA_REGISTER_AS(engine::EventSystem, "EventSystem");

}  // namespace engine
