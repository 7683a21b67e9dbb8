/*
 * Measures the children of a group and then places them, one axis at a time. CollectChildren
 * gathers the list, CalcAlongAxis adds up the sizes LayoutUtility reads from the children's
 * components, and SetChildrenAlongAxis shares out the rectangle by those totals. List and totals
 * are kept between the steps, so an axis must be calculated before it is placed, and the
 * horizontal calculation, which renews the list, must come before the vertical one.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

// --- LayoutUtility ---------------------------------------------------------------

namespace {
// Picks one size from the components of an object: the highest priority with a non-negative answer
// wins, and equal priorities take the larger. Answers of 50 at priority 1 and 80 at priority 0
// give 50; at the same priority they give 80. A null rect gives 0, and no usable answer gives the
// fallback.
template <class F>
float LayoutProperty(RectTransform* rect, F&& property, float fallback) {
    if (!rect) return 0;
    float value = fallback;
    int maxPriority = INT32_MIN;
    for (auto& c : rect->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e) continue;
        // Disabled components do not count; an element that is not a Behaviour has no such state
        // and is kept.
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        float prop = property(e);
        // Skipped before maxPriority is raised, so a high-priority component without an override
        // does not hide lower ones.
        if (prop < 0) continue;
        if (priority > maxPriority) {
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](ILayoutElement* e) { return e->minWidth(); }, 0)
                     : LayoutProperty(rect, [](ILayoutElement* e) { return e->minHeight(); }, 0);
}

// Preferred is raised to the minimum where needed: a minimum of 100 and a preferred size of 60
// give 100. SetChildrenAlongAxis relies on this when it interpolates from one to the other.
float LayoutUtility::GetPreferredSize(RectTransform* rect, int axis) {
    if (axis == 0)
        return std::max(LayoutProperty(rect, [](ILayoutElement* e) { return e->minWidth(); }, 0),
                        LayoutProperty(rect, [](ILayoutElement* e) { return e->preferredWidth(); }, 0));
    return std::max(LayoutProperty(rect, [](ILayoutElement* e) { return e->minHeight(); }, 0),
                    LayoutProperty(rect, [](ILayoutElement* e) { return e->preferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0)
                     : LayoutProperty(rect, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}

// --- LayoutGroup -------------------------------------------------------------------

RectTransform* LayoutGroup::rectTransform() const {
    return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

// Removes the group from the rebuilder so that no pointer to it outlives it.
LayoutGroup::~LayoutGroup() { LayoutRebuilder::Unregister(this); }

void LayoutGroup::InternalEnable() {
    UIBehaviour::InternalEnable();
    // The enabled flag is tested here because the hook itself does not imply that the component is
    // switched on.
    if (enabled()) LayoutRebuilder::Register(this);
}

void LayoutGroup::InternalDisable() {
    LayoutRebuilder::Unregister(this);
    UIBehaviour::InternalDisable();
}

// Rebuilds the list in sibling order, which is also the placement order. It tests the child's own
// active flag, not that of its parents. One enabled component asking to be ignored is enough to
// leave the child out.
void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    for (Transform* t : rt->children()) {
        auto* r = dynamic_cast<RectTransform*>(t);
        if (!r || !r->gameObject()->activeSelf()) continue;
        bool ignored = false;
        for (auto& c : r->gameObject()->components())
            if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get())) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if ((!b || b->enabled()) && ig->ignoreLayout()) ignored = true;
            }
        if (!ignored) rectChildren_.push_back(r);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

std::size_t LayoutGroup::controllerKey() const {
    return (LayoutKeyFold() << padding.left << padding.right << padding.top << padding.bottom << childAlignment).value;
}

// Adds the row and column settings to the base key. A new setting that affects placement belongs
// in this fold as well, or a change to it will not alter the key.
std::size_t HorizontalOrVerticalLayoutGroup::controllerKey() const {
    LayoutKeyFold k;
    k << LayoutGroup::controllerKey() << spacing << childForceExpandWidth << childForceExpandHeight << childControlWidth
      << childControlHeight << childScaleWidth << childScaleHeight << reverseArrangement;
    // Scaled children are laid out by their scale, which no rectangle change tells of.
    if (childScaleWidth || childScaleHeight)
        for (RectTransform* c : rectChildren_) k << c->localScale().x << c->localScale().y;
    return k.value;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Reads the anchor as row times 3 plus column and returns 0, 0.5 or 1. Value 5 gives column 2, so
// 1 horizontally, and row 1, so 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Finds where content starts, measured from the left or the top. With width 200, padding 10 on
// both sides, content 100 and centring, the surplus is 80 and the start is 10 + 40 = 50. Content
// that is too large makes the surplus negative, so centred content sticks out on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float requiredSpace = requiredSpaceWithoutPadding +
                          static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    float available = axis == 0 ? r.width : r.height;
    float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor) const {
    if (!rect) return;
    // Keeps the child's current size and changes only its position.
    SetChildAlongAxis(rect, axis, pos, rect->sizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor) const {
    if (!rect) return;
    // Anchored at the top-left corner so that pos counts from the left and from the top.
    rect->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    // With both anchors on one point, sizeDelta is the size itself. Only the given axis is
    // written, so the other keeps its value.
    Vector2 sd = rect->sizeDelta();
    sd[axis] = size;
    rect->SetSizeDelta(sd);
    Vector2 ap = rect->anchoredPosition();
    Vector2 pv = rect->pivot();
    // The anchored position refers to the pivot, so the pivot's share of the scaled size is added.
    // For pos 20, size 40, pivot 0.5 and scale 1, x becomes 40 and y becomes -40, as y grows
    // upwards.
    ap[axis] = axis == 0 ? pos + size * pv[axis] * scaleFactor : -pos - size * (1 - pv[axis]) * scaleFactor;
    rect->SetAnchoredPosition(ap);
}

// --- HorizontalOrVerticalLayoutGroup --------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                     bool forceExpand, float& min, float& preferred,
                                                     float& flexible) const {
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so it neither shrinks nor grows by itself.
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Force expand gives a child at least one share of spare space, even if it asked for none.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Computes the group's own totals for one axis. Along the arrangement sizes add up; across it the
// largest child decides. Three children preferring 50 with spacing 10 and total padding 20 come to
// 20 + 3 * 60 - 10 = 190.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the arrangement: width in a column, height in a row.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            float s = child->localScale()[axis];
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !rectChildren_.empty()) {
        // The loop added spacing after the last child too. An empty group skips this and keeps
        // just its padding.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Places the children on one axis from the totals CalcAlongAxis left. Across the arrangement each
// child is fitted alone; along it they share the space in order.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    float size = axis == 0 ? r.width : r.height;
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    int n = static_cast<int>(rectChildren_.size());
    // Reversing changes the order of placement, not the stored list: with three children, index 0
    // reads entry 2.
    auto childAt = [&](int i) { return rectChildren_[static_cast<size_t>(reverseArrangement ? n - 1 - i : i)]; };
    if (alongOtherAxis) {
        float innerSize = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = 0; i < n; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scaleFactor = useScale ? child->localScale()[axis] : 1.0f;
            // A flexible child may fill the inner space, others stop at their preferred size. With
            // size 100, padding 20 and preferred 50, the result is 50, or 80 if flexible. The
            // minimum wins even when it exceeds the inner space.
            float hi = flexible > 0 ? size : preferred;
            float required = innerSize < min ? min : (innerSize > hi ? hi : innerSize);
            float startOffset = GetStartOffset(axis, required * scaleFactor);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, required, scaleFactor);
            } else {
                // The child keeps its size and is aligned inside the space it was granted.
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell, scaleFactor);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    // Spare space beyond the preferred total. With no flexible child it moves the whole block by
    // the alignment; otherwise it is divided by the flexible total. A surplus of 100 over a total
    // of 2 gives 50 per unit.
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // How far children grow from minimum towards preferred. With size 150, minimum 100 and
    // preferred 200 it is 0.5, so a child of 20 to 60 gets 40. Below the minimum it is 0 and the
    // children overflow. Equal totals are skipped to avoid dividing by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = math::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (int i = 0; i < n; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scaleFactor = useScale ? child->localScale()[axis] : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scaleFactor);
        } else {
            // Force expand can make the cell larger than an uncontrolled child: a child of 60 in a
            // cell of 100, centred, moves by 20.
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scaleFactor);
        }
        // Advances by the scaled size, matching the scaled totals, while the child itself was
        // given the unscaled one.
        pos += childSize * scaleFactor + spacing;
    }
}

LUMORA_REGISTER_AS(engine::HorizontalLayoutGroup, "HorizontalLayoutGroup");
LUMORA_REGISTER_AS(engine::VerticalLayoutGroup, "VerticalLayoutGroup");

}  // namespace engine
