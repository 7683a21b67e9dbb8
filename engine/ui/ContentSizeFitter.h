#pragma once
// Sizes its own rectangle to the minimum or preferred size of what is on it (a text, or a
// layout group and its children).
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    ~ContentSizeFitter() override;
    unsigned uiFlags() const override { return kLayoutSelfController; }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    std::size_t controllerKey() const override { return (LayoutKeyFold() << horizontalFit << verticalFit).value; }

    template <class V>
    void Fields(V& v) {
        UIBehaviour::Fields(v);
        v("horizontalFit", horizontalFit);
        v("verticalFit", verticalFit);
    }

protected:
    void InternalEnable() override;
    void InternalDisable() override;

private:
    void Fit(int axis);
};

}  // namespace engine
