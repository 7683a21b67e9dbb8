#pragma once
// Routes mouse and touch input to the UI: each pointer is hit-tested against the canvases
// and the front-most raycast target (or its first parent that handles the event) gets
// enter/exit, down/up/click and begin-drag/drag/end-drag. One per scene; the UI system
// runs it in the input phase of every frame.
//
// Pointer ids: -1 is the mouse, 0.. are touches. The mouse's button 0 doubles as touch 0,
// so IsPointerOverGameObject(0) also answers for a held mouse button.
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class EventSystem : public UIBehaviour {
public:
    ~EventSystem() override;
    // The enabled event system (the most recently enabled one), or null.
    static EventSystem* current();

    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    // True when the pointer is over a raycast target. -1: the mouse (where it is now,
    // pressed or not); 0..: that touch while it is down (or lifted this frame).
    bool IsPointerOverGameObject(int pointerId = -1);
    // Hits under the event's position, front first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const;
    std::vector<RaycastResult> RaycastAll(const PointerEventData& data) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    bool isFocused() const { return true; }

    // The data of a pointer that is down or being tracked (null when none).
    PointerEventData* GetPointerData(int pointerId);

    // One frame of input (the UI system calls it; tests may too).
    void Process();

    template <class V>
    void Fields(V& v) {
        UIBehaviour::Fields(v);
        v("pixelDragThreshold", pixelDragThreshold);
        v("sendNavigationEvents", sendNavigationEvents);
    }

protected:
    void InternalEnable() override;
    void InternalDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        int frame = -1;  // last frame it was processed
    };
    Pointer& GetPointer(int id);
    void Press(Pointer& p);
    void Move(Pointer& p);
    void Release(Pointer& p);
    void UpdateHover(PointerEventData& d, GameObject* target);
    void Raycast(PointerEventData& d);

    std::map<int, std::unique_ptr<Pointer>> pointers_;
    Ref<GameObject> selected_;
    int mouseOverFrame_ = -1;
    bool mouseOver_ = false;
};

}  // namespace engine
