/*
 * Declares a layout group that splits its work by axis: the horizontal pass sizes the children and
 * the vertical pass positions them, so both are needed, in that order.
 */
#pragma once
// Places the children in a grid of equal cells.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    // Placement reads value % 2 as right and value / 2 as lower, so the numbers must stay as they
    // are.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner = Corner::UpperLeft;
    // Horizontal fills a row before starting the next; Vertical fills a column first.
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    // Has no effect on placement while constraint is Flexible.
    int constraintCount = 2;

    std::size_t controllerKey() const override;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    template <class V>
    void Fields(V& v) {
        LayoutGroup::Fields(v);
        v("startCorner", startCorner);
        v("startAxis", startAxis);
        v("cellSize", cellSize);
        v("spacing", spacing);
        v("constraint", constraint);
        v("constraintCount", constraintCount);
    }

private:
    void SetCellsAlongAxis(int axis);
};

}  // namespace engine
