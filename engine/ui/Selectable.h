#pragma once
// Base of the controls (Button, Toggle, Slider, Scrollbar, InputField): the interactable
// switch and the look of each state (normal, highlighted, pressed, selected, disabled) as a
// colour tint or a sprite swap on the target graphic. A control is interactable only while
// its own switch and every CanvasGroup above it allow it.
#include "engine/render/Sprite.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

#include <memory>

namespace engine {

class Image;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    template <class V>
    void Fields(V& v) {
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("selectedColor", selectedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
        v("fadeDuration", fadeDuration);
    }
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    template <class V>
    void Fields(V& v) {
        v("highlightedSprite", highlightedSprite);
        v("pressedSprite", pressedSprite);
        v("selectedSprite", selectedSprite);
        v("disabledSprite", disabledSprite);
    }
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Selectable();
    ~Selectable() override;

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;  // empty: the graphic on this object

    Graphic* target() const;
    Image* image() const;
    // interactable and allowed by the canvas groups above.
    bool IsInteractable() const;
    bool IsPressed() const { return isPointerDown_ && IsActive() && IsInteractable(); }
    bool isPointerInside() const { return isPointerInside_; }
    SelectionState currentSelectionState() const;
    // Makes this the event system's selection.
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    // Once per frame for enabled controls, before layout and drawing.
    virtual void OnFrame() {}
    static void TickAll();
    // Applies the look of the current state (the frame tick does it when the state changes).
    void RefreshState(bool instant = false);

    template <class V>
    void Fields(V& v) {
        UIBehaviour::Fields(v);
        v("interactable", interactable);
        v("transition", transition);
        v("colors", colors);
        v("spriteState", spriteState);
        v("targetGraphic", targetGraphic);
    }

protected:
    void InternalEnable() override;
    void InternalDisable() override;
    bool isPointerDown_ = false;
    bool isPointerInside_ = false;
    bool hasSelection_ = false;

private:
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
};

}  // namespace engine
