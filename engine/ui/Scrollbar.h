#pragma once
// A handle of a given size (a fraction of its area) at a value from 0 to 1, dragged by
// the grip point it was pressed at; numberOfSteps > 1 snaps the value to steps.
#include "engine/ui/AxisControl.h"

namespace engine {

class Scrollbar : public AxisControl, public IBeginDragHandler {
public:
    int numberOfSteps = 0;

    float value() const override;
    float size() const { return size_; }
    void SetSize(float s);
    void UpdateVisuals() override;

    void OnBeginDrag(PointerEventData& e) override;

    template <class V>
    void Fields(V& v) {
        AxisControl::Fields(v);
        v("size", size_);
        v("numberOfSteps", numberOfSteps);
    }

protected:
    void Set(float v, bool notify) override;
    void DragTo(const PointerEventData& e) override;

private:
    float size_ = 0.2f;
    Vector2 offset_{0, 0};
};

}  // namespace engine
