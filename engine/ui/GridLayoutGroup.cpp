/*
 * Measures a grid of equal cells and puts the children into it. The horizontal input step calls
 * the base class first, and the later steps work from rectChildren_. Setting the horizontal axis
 * only sizes the children; setting the vertical axis places them on both axes, because the number
 * of columns and rows can depend on the final width and height.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {
int CeilCount(float v) { return static_cast<int>(std::ceil(v)); }
}  // namespace

// Folds the grid's own settings on top of the base key. A new setting that affects placement has
// to be added here, or changing it would leave the key the same.
std::size_t GridLayoutGroup::controllerKey() const {
    return (LayoutKeyFold() << LayoutGroup::controllerKey() << startCorner << startAxis << cellSize << spacing
                            << constraint << constraintCount)
        .value;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // The small subtraction stops float noise from adding a column: 6 children in 2 rows give
        // 2.999, so 3 columns, while 7 give 3.499, so 4. A count below 1 is treated as 1.
        minColumns = preferredColumns = CeilCount(static_cast<float>(n) / std::max(constraintCount, 1) - 0.001f);
    } else {
        // A flexible grid can shrink to one column but prefers to be about square: 10 children
        // have a root of 3.16, so 4 columns.
        minColumns = 1;
        preferredColumns = CeilCount(std::sqrt(static_cast<float>(n)));
    }
    float ph = static_cast<float>(padding.horizontal());
    // The product counts one gap too many, so one spacing comes off: 3 columns of 100 with spacing
    // 10 need 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(ph + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          ph + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilCount(static_cast<float>(n) / std::max(constraintCount, 1) - 0.001f);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // The row count follows from the current width, so the width must be settled before this
        // runs. At width 320 without padding, cells of 100 and spacing 10 give 330 / 110 = 3
        // columns, and 7 children need 3 rows. The added 0.001 keeps an exact fit from rounding
        // down.
        float width = rectTransform() ? rectTransform()->rect().width : 0;
        int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                 (cellSize.x + spacing.x))));
        minRows = CeilCount(static_cast<float>(n) / cellCountX);
    }
    float minSpace = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes first; positions need both axes and are set with the vertical pass.
        for (RectTransform* r : rectChildren_) {
            // With both anchors on the same point, the size delta is the child's full size.
            r->SetAnchors(Vector2(0, 1), Vector2(0, 1));
            r->SetSizeDelta(cellSize);
        }
        return;
    }
    RectTransform* rt = rectTransform();
    // With no children the clamps below would have an upper bound under their lower one.
    if (!rt || n == 0) return;
    Rect rect = rt->rect();
    float width = rect.width, height = rect.height;
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(constraintCount, 1);
        // Whole-number rounding up: 7 children in 3 columns give 2 full rows and 1 partial one.
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(constraintCount, 1);
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // Cells that take no room fit without limit, and this branch also avoids dividing by zero.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                   (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) /
                                                                   (cellSize.y + spacing.y))));
    }
    // The enum value holds both sides: LowerRight is 3, which gives 1 for right and 1 for lower.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Only cells in use count, so alignment works on the filled block: 2 children with room
        // for 5 columns make a block 2 wide.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, CeilCount(static_cast<float>(n) / cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, CeilCount(static_cast<float>(n) / cellsPerMainAxis));
    }
    Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            // With 3 cells per row, child 4 goes to column 1, row 1.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors within the filled block, so with 3 columns child 0 starts in column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* r = rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxis(r, 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x, 1);
        SetChildAlongAxis(r, 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y, 1);
    }
}

LUMORA_REGISTER_AS(engine::GridLayoutGroup, "GridLayoutGroup");

}  // namespace engine
