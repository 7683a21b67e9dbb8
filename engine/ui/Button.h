#pragma once
// A tappable control: onClick runs on a click (press and release on it without a drag).
// In a prefab, "onClick": "OnClick_OK" calls that method on the first object from the
// button up its parents that has it (usually the window).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() { onClick.SetOwner(this); }
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // What a click does, for code that presses the button itself.
    void Press();

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("onClick", onClick);
    }
};

// A button that also reports a press held for longPressTime seconds; the release after a
// long press is no click.
class LongPressButton : public Button {
public:
    LongPressButton() { onLongPress.SetOwner(this); }
    float longPressTime = 0.5f;
    bool useUnscaledTime = true;
    UIEvent<> onLongPress;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnFrame() override;

    template <class V>
    void Fields(V& v) {
        Button::Fields(v);
        v("longPressTime", longPressTime);
        v("useUnscaledTime", useUnscaledTime);
        v("onLongPress", onLongPress);
    }

private:
    bool holding_ = false;
    bool fired_ = false;
    float held_ = 0;
};

}  // namespace engine
