/*
 * Resizes its own rectangle, one axis at a time, to the minimum or preferred size LayoutUtility
 * reports for it, and stays registered with LayoutRebuilder while enabled.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

ContentSizeFitter::~ContentSizeFitter() { LayoutRebuilder::Unregister(this); }

void ContentSizeFitter::InternalEnable() {
    UIBehaviour::InternalEnable();
    if (enabled()) LayoutRebuilder::Register(this);
}

void ContentSizeFitter::InternalDisable() {
    LayoutRebuilder::Unregister(this);
    UIBehaviour::InternalDisable();
}

// Axis 0 is horizontal, anything else takes the vertical mode. Unconstrained leaves the size
// alone, as does a transform that is not a RectTransform.
void ContentSizeFitter::Fit(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

LUMORA_REGISTER_AS(engine::ContentSizeFitter, "ContentSizeFitter");

}  // namespace engine
