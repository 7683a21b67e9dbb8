/*
 * Keeps the child list and the size totals of a group and reports those totals as its own
 * ILayoutElement sizes, so a group inside another group is measured like other children. The base
 * class supplies collection, alignment and positioning, the middle class the arithmetic for a line
 * of children, and the two final classes choose the direction. For each axis the calculate call
 * must precede the set call, with the horizontal calculation first.
 */
#pragma once
// Layout groups place and size the active children of their object: in a row, in a
// column, or in a grid (GridLayoutGroup.h). They run every frame before drawing, and at
// once with LayoutRebuilder::ForceRebuildLayoutImmediate.
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace engine {

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    ~LayoutGroup() override;
    unsigned uiFlags() const override { return kLayoutController; }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Null when there is no object or its transform is not a RectTransform; the placement code
    // then does nothing.
    RectTransform* rectTransform() const;
    // The children taking part: active, with a rectangle, not ignoring layout.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    // Collects the children as well, so an override has to call it before using rectChildren_.
    void CalculateLayoutInputHorizontal() override;
    // The size getters return what the last calculation stored; they do not measure.
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    std::size_t controllerKey() const override;

    template <class V>
    void Fields(V& v) {
        UIBehaviour::Fields(v);
        v("padding", padding);
        v("childAlignment", childAlignment);
    }

protected:
    void InternalEnable() override;
    void InternalDisable() override;
    void CollectChildren();
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetAlignmentOnAxis(int axis) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child at the top-left and puts it pos from that corner (y downwards).
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor = 1) const;
    // Also sets the size on that axis. The size is unscaled; scaleFactor affects just the pivot
    // offset.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor) const;

    // Plain pointers that do not own the children, valid as of the last CollectChildren.
    std::vector<RectTransform*> rectChildren_;
    // Index 0 is horizontal and 1 vertical in these three arrays. Minimum and preferred include
    // the padding; flexible is a sum or maximum of shares, not a length.
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

// Shared arithmetic for rows and columns. The isVertical argument tells which of the two is meant,
// and the axis argument which dimension is being worked on.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Force expand spreads spare space over the children, control lets the group set their sizes,
    // and scale multiplies their measured sizes by localScale. The flags act separately for width
    // and height.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    std::size_t controllerKey() const override;

    template <class V>
    void Fields(V& v) {
        LayoutGroup::Fields(v);
        v("spacing", spacing);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("childScaleWidth", childScaleWidth);
        v("childScaleHeight", childScaleHeight);
        v("reverseArrangement", reverseArrangement);
    }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

// A row: widths add up and heights take the largest child.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    // Uses the list collected by the horizontal calculation and does not collect again.
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

// A column: the same steps with isVertical true, so heights add up and widths take the largest
// child.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
