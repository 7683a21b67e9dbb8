#pragma once
// Turns the first touch (or the primary mouse button) into board events: a press reports
// the pressed cell at once, a drag beyond 0.3 cell sizes reports the pressed cell with one
// of four directions and ends the touch. A press that begins over a UI element is ignored.
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class PuzzleStageData;

class PuzzleInput {
public:
    enum class Dir : int { Up = 0, Down = 1, Left = 2, Right = 3 };
    using TouchPieceDel = std::function<void(engine::Vector2 index, Dir dir)>;

    float maxTouchTime = 0.5f;

    void Init(engine::Camera* puzzleCamera, engine::Transform* puzzlePanel, engine::Transform* touchMark,
              std::shared_ptr<PuzzleStageData> stageData);
    void InputUpdate();
    void ClearLastInput() { isTouching_ = false; }
    void ShowTouchMark(bool isShow, engine::Vector3 pos);
    engine::Vector2 ScreenToPuzzlePanelLocalPoint() const;
    // The cell under the press point, or (-1, -1) off the board.
    engine::Vector2 GetPieceIndex() const;
    static engine::Vector2 GetPieceIndex(engine::Vector2 boardPoint, engine::Vector2 panelSize, int cols, int rows);
    void CheckOnTouchPiece(engine::Vector3 nowWorldPos);
    static Dir GetInputDir(engine::Vector2 start, engine::Vector2 end);

    // Multicast listeners; the id removes one again.
    int AddOnTouchPiece(TouchPieceDel fn);
    void RemoveOnTouchPiece(int id);
    int AddOnClickDownPiece(TouchPieceDel fn);
    void RemoveOnClickDownPiece(int id);
    bool IsTouching() const { return isTouching_; }

private:
    struct Listener {
        int id;
        TouchPieceDel fn;
    };
    static void Call(const std::vector<Listener>& list, engine::Vector2 index, Dir dir);
    void EndTouch();
    std::vector<Listener> onTouchPiece_;
    std::vector<Listener> onClickDownPiece_;
    int nextId_ = 0;
    engine::Ref<engine::Camera> puzzleCamera_;
    engine::Ref<engine::Transform> puzzlePanel_;
    engine::Ref<engine::Transform> touchMark_;
    std::shared_ptr<PuzzleStageData> stageData_;
    engine::Vector3 downWorldPos_{0};
    bool isTouching_ = false;
};
