/*
 * Stores fixed layout sizes and hands them out through ILayoutElement, where LayoutUtility weighs
 * them against the other components on the same object. A negative size is skipped there, so each
 * size can be overridden on its own. The setters store a value without starting a layout; the new
 * sizes count when they are next read.
 */
#pragma once
// Overrides the sizes a layout group reads for its object (-1: no override).
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    // LayoutGroup honours this only while the component is enabled.
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool v) { ignoreLayout_ = v; }
    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }
    // Folds each stored setting into one value, so a change to a size, the priority or the ignore
    // flag feeds into the key.
    std::size_t layoutKey() const override {
        return (LayoutKeyFold() << ignoreLayout_ << minWidth_ << minHeight_ << preferredWidth_ << preferredHeight_
                                << flexibleWidth_ << flexibleHeight_ << layoutPriority_)
            .value;
    }
    void SetMinWidth(float v) { minWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    void SetLayoutPriority(int v) { layoutPriority_ = v; }

    template <class V>
    void Fields(V& v) {
        UIBehaviour::Fields(v);
        v("ignoreLayout", ignoreLayout_);
        v("minWidth", minWidth_);
        v("minHeight", minHeight_);
        v("preferredWidth", preferredWidth_);
        v("preferredHeight", preferredHeight_);
        v("flexibleWidth", flexibleWidth_);
        v("flexibleHeight", flexibleHeight_);
        v("layoutPriority", layoutPriority_);
    }

private:
    bool ignoreLayout_ = false;
    // Zero is a real override, unlike -1: a preferred width of 0 at the top priority hides a
    // lower-priority 80.
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    // Higher priorities win; between equal ones the larger size is used.
    int layoutPriority_ = 1;
};

}  // namespace engine
