/*
 * Tracks pointer and selection flags for each control, ranks them into one state and shows that
 * state as a tint or a sprite. Events refresh the look at once, while TickAll goes over the
 * enabled controls and picks up changes that raise no event here, such as a canvas group turning
 * interaction off. Both paths end in RefreshState, which acts only when the state differs from the
 * one last shown.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// A static inside a function is built on first use, so the list exists whichever file's static
// objects start first. It holds raw pointers, so a control must leave it before its memory goes.
std::vector<Selectable*>& All() {
    static std::vector<Selectable*> a;
    return a;
}
}  // namespace

Selectable::Selectable() = default;
Selectable::~Selectable() { std::erase(All(), this); }

void Selectable::InternalEnable() {
    UIBehaviour::InternalEnable();
    if (!enabled()) return;
    UISystem::EnsureInstalled();
    // The search keeps a control from being listed, and so ticked, twice if it is enabled again
    // while listed.
    if (std::find(All().begin(), All().end(), this) == All().end()) All().push_back(this);
    RefreshState(true);
}

void Selectable::InternalDisable() {
    std::erase(All(), this);
    isPointerDown_ = false;
    isPointerInside_ = false;
    // Takes the state's look off the graphic at once, so a disabled component does not leave its
    // tint or sprite behind.
    if (Graphic* g = target(); g && transition == Transition::ColorTint) g->CrossFadeColor(Color::white(), 0, true, true);
    if (Image* im = image(); im && transition == Transition::SpriteSwap) im->overrideSprite.reset();
    // Makes the next enable apply its look even if the state equals the one last shown.
    shownOnce_ = false;
    UIBehaviour::InternalDisable();
}

void Selectable::TickAll() {
    // The frame's list is kept for the next frame (its room, not its entries): a frame
    // allocates nothing here. A tick inside a tick gets its own.
    thread_local std::vector<Ref<Selectable>> reused;
    thread_local bool busy = false;
    std::vector<Ref<Selectable>> nested;
    std::vector<Ref<Selectable>>& refs = busy ? nested : reused;
    const bool outer = !busy;
    busy = true;
    // Iterates over a copy because OnFrame may enable, disable or destroy controls, which changes
    // All() and would invalidate its iterators. For the same reason r is tested again after
    // OnFrame.
    refs.assign(All().begin(), All().end());
    for (auto& r : refs) {
        Selectable* s = r.get();
        if (!s || !s->isActiveAndEnabled()) continue;
        s->OnFrame();
        if (r) s->RefreshState();
    }
    refs.clear();
    // A nested tick leaves busy set, since the outer loop is still walking the reused list.
    if (outer) busy = false;
}

Graphic* Selectable::target() const {
    if (targetGraphic) return targetGraphic.get();
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

Image* Selectable::image() const { return dynamic_cast<Image*>(target()); }

bool Selectable::IsInteractable() const {
    return interactable && GroupState::Of(gameObject()).interactable;
}

// The order of the tests is the priority: a selected control under the pointer shows Selected, not
// Highlighted, and a disabled one shows Disabled even while pressed.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    SelectionState s = currentSelectionState();
    if (shownOnce_ && s == shown_) return;
    shown_ = s;
    shownOnce_ = true;
    if (transition == Transition::ColorTint) {
        Graphic* g = target();
        if (!g) return;
        Color c;
        switch (s) {
            case SelectionState::Normal: c = colors.normalColor; break;
            case SelectionState::Highlighted: c = colors.highlightedColor; break;
            case SelectionState::Pressed: c = colors.pressedColor; break;
            case SelectionState::Selected: c = colors.selectedColor; break;
            case SelectionState::Disabled: c = colors.disabledColor; break;
        }
        float m = colors.colorMultiplier;
        // Capped at 1 per channel: with a multiplier of 2, a channel of 0.4 becomes 0.8 and one of
        // 0.784 becomes 1.
        c = Color(std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f), std::min(c.a * m, 1.0f));
        g->CrossFadeColor(c, instant ? 0.0f : colors.fadeDuration, true, true);
    } else if (transition == Transition::SpriteSwap) {
        Image* im = image();
        if (!im) return;
        switch (s) {
            // SpriteState has no normal sprite, so Normal clears the override instead of setting
            // one.
            case SelectionState::Normal: im->overrideSprite.reset(); break;
            case SelectionState::Highlighted: im->overrideSprite = spriteState.highlightedSprite; break;
            case SelectionState::Pressed: im->overrideSprite = spriteState.pressedSprite; break;
            case SelectionState::Selected: im->overrideSprite = spriteState.selectedSprite; break;
            case SelectionState::Disabled: im->overrideSprite = spriteState.disabledSprite; break;
        }
    }
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Same button filter as the press, so releasing another button does not end a left press.
    if (e.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    RefreshState();
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    RefreshState();
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    RefreshState();
}

LUMORA_REGISTER_AS(engine::Selectable, "Selectable");

}  // namespace engine
