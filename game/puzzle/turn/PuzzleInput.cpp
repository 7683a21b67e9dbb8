/*
 * Turns pointer samples into calls on registered listeners. InputUpdate stores the press as a
 * board-local point in downWorldPos_, and both the reported cell and the drag direction are
 * measured from that stored point, not from where the pointer is now. Listeners run synchronously
 * inside InputUpdate. Until Init supplies them, the conversions fall back to the main camera, the
 * world origin and a board of 9 by 11 cells.
 */
#include "game/puzzle/turn/PuzzleInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/debug/ShowMessage.h"
#include "game/framework/util/THelper.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/turn/PuzzlePanel.h"

#include <cmath>

void PuzzleInput::Init(engine::Camera* puzzleCamera, engine::Transform* puzzlePanel, engine::Transform* touchMark,
                       std::shared_ptr<PuzzleStageData> stageData) {
    puzzleCamera_ = puzzleCamera;
    puzzlePanel_ = puzzlePanel;
    touchMark_ = touchMark;
    stageData_ = std::move(stageData);
    ShowTouchMark(false, engine::Vector3(0));
}

void PuzzleInput::ShowTouchMark(bool isShow, engine::Vector3 pos) {
    engine::Transform* mark = touchMark_.get();
    if (!mark) return;
    mark->SetLocalPosition(pos);
    mark->gameObject()->SetActive(isShow);
}

// The result is the pointer's world offset from the panel's position; the panel's rotation and
// scale are not undone.
engine::Vector2 PuzzleInput::ScreenToPuzzlePanelLocalPoint() const {
    engine::Camera* cam = puzzleCamera_ ? puzzleCamera_.get() : engine::Camera::main();
    if (!cam) return engine::Vector2(0);
    engine::Vector3 world = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    engine::Vector3 panel = puzzlePanel_ ? puzzlePanel_->position() : engine::Vector3(0);
    return engine::Vector2(world.x - panel.x, world.y - panel.y);
}

// Moves the origin from the board's centre to its low corner, then scales to cells. With size 9 by
// 11 and as many cells, (0, 0) gives 4.5 and 5.5, so cell (4, 5); x = 4.5 gives 9 and is off the
// board.
engine::Vector2 PuzzleInput::GetPieceIndex(engine::Vector2 p, engine::Vector2 size, int cols, int rows) {
    const float fx = (p.x + size.x / 2) / size.x * static_cast<float>(cols);
    const float fy = (p.y + size.y / 2) / size.y * static_cast<float>(rows);
    // Tested before the cast, since truncation towards zero would turn -0.5 into cell 0.
    if (fx < 0 || fy < 0) return engine::Vector2(-1, -1);
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    if (x >= cols || y >= rows) return engine::Vector2(-1, -1);
    return engine::Vector2(x, y);
}

engine::Vector2 PuzzleInput::GetPieceIndex() const {
    const int cols = stageData_ ? stageData_->ColCount : 9, rows = stageData_ ? stageData_->RowCount : 11;
    return GetPieceIndex(engine::Vector2(downWorldPos_), PuzzlePanel::PanelWorldSize, cols, rows);
}

// Measures the angle from straight up, 0 to 180 degrees, so the sign of x has to pick the side. A
// drag of (3, 1) is about 71.6 degrees and goes Right; a zero-length drag keeps angle 0 and reads
// as Up.
PuzzleInput::Dir PuzzleInput::GetInputDir(engine::Vector2 start, engine::Vector2 end) {
    const engine::Vector2 v = end - start;
    const float len = glm::length(v);
    float a = 0;
    // The clamp keeps rounding from pushing the ratio past 1, where acos returns NaN and both
    // angle tests would fail.
    if (len > 0) a = std::acos(std::clamp(v.y / len, -1.0f, 1.0f)) * 180.0f / 3.14159265358979f;
    if (a <= 45.0f) return Dir::Up;
    if (a >= 135.0f) return Dir::Down;
    return v.x < 0 ? Dir::Left : Dir::Right;
}

void PuzzleInput::CheckOnTouchPiece(engine::Vector3 nowWorldPos) {
    const engine::Vector2 cell = GetPieceIndex();
    if (cell.x < 0) return;
    Call(onTouchPiece_, cell, GetInputDir(engine::Vector2(downWorldPos_), engine::Vector2(nowWorldPos)));
}

void PuzzleInput::EndTouch() {
    ShowTouchMark(false, engine::Vector3(0));
    isTouching_ = false;
}

void PuzzleInput::InputUpdate() {
    if (engine::Input::GetMouseButtonDown(0)) {
        // Returning before isTouching_ is set means the later drag of this press is not followed
        // either.
        if (THelper::IsPointerOverGameObject()) return;
        const engine::Vector2 p = ScreenToPuzzlePanelLocalPoint();
        downWorldPos_ = engine::Vector3(p.x, p.y, 0);
        isTouching_ = true;
        // Dir::Down is a filler here, and the index can be (-1, -1), which CheckOnTouchPiece
        // filters out for drags but this call does not.
        if (!onClickDownPiece_.empty()) Call(onClickDownPiece_, GetPieceIndex(), Dir::Down);
    }
    if (isTouching_ && engine::Input::GetMouseButton(0)) {
        const engine::Vector2 p = ScreenToPuzzlePanelLocalPoint();
        const engine::Vector3 now(p.x, p.y, 0);
        ShowTouchMark(true, now);
        ShowMessage::Add("touch pos", std::to_string(p.x) + "," + std::to_string(p.y));
        if (glm::length(now - downWorldPos_) > 0.3f * PuzzlePanel::PieceUnitSize.x) {
            if (!onTouchPiece_.empty()) CheckOnTouchPiece(now);
            // Ending the touch limits a press to one drag report, even if the button stays down.
            EndTouch();
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) EndTouch();
}

void PuzzleInput::Call(const std::vector<Listener>& list, engine::Vector2 index, Dir dir) {
    // A listener may remove itself (the waiting state quits on a swap).
    const std::vector<Listener> copy = list;
    for (const Listener& l : copy)
        if (l.fn) l.fn(index, dir);
}

// Ids start at 1 and the counter is shared by both lists, so an id is unique across them.
int PuzzleInput::AddOnTouchPiece(TouchPieceDel fn) {
    onTouchPiece_.push_back({++nextId_, std::move(fn)});
    return nextId_;
}

void PuzzleInput::RemoveOnTouchPiece(int id) {
    std::erase_if(onTouchPiece_, [id](const Listener& l) { return l.id == id; });
}

int PuzzleInput::AddOnClickDownPiece(TouchPieceDel fn) {
    onClickDownPiece_.push_back({++nextId_, std::move(fn)});
    return nextId_;
}

void PuzzleInput::RemoveOnClickDownPiece(int id) {
    std::erase_if(onClickDownPiece_, [id](const Listener& l) { return l.id == id; });
}
