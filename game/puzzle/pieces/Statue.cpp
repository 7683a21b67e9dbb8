/*
 * Turns a statue code into cells, rotation and picture position, then tracks which of those cells
 * are still covered. Init builds the cell map, CheckAllIndexAndSetHP counts the covered cells once
 * the overlays stand, and OnDeletePiece counts them down. DeleteStatue then starts the reveal,
 * which ends in Report, where the mission and the record are told and the object is switched off.
 */
#include "game/puzzle/pieces/Statue.h"

#include "engine/anim/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/PuzzleTester.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/stage/StatuePieceData.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle_view/hud/MissionView.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"

#include <algorithm>
#include <cmath>

LUMORA_REGISTER(Statue);

namespace {

using V = engine::Vector2;

// Both ends are included: Block(0, 1, 0, 2) gives 2 x 3 = 6 cells.
std::vector<V> Block(int x0, int x1, int y0, int y1) {
    std::vector<V> out;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) out.emplace_back(static_cast<float>(x), static_cast<float>(y));
    return out;
}

// The picture's centre lies 1.5 cells below the point the offsets of the table lead to
// (they were measured on a board drawn that much lower); every shape has the same gap.
constexpr float kPictureDrop = -1.5f;

}  // namespace

// The hundreds give the kind (4 or 5), the tens the size (0 to 2) and the ones the direction (1 to
// 4). So 413 is a middle statue facing Up, while 415 and 433 are no statues.
bool Statue::IsStatueCode(PieceDataType code) {
    const int c = static_cast<int>(code) % 100, h = static_cast<int>(code) / 100;
    return (h == 4 || h == 5) && (c / 10 >= 0 && c / 10 <= 2) && (c % 10 >= 1 && c % 10 <= 4);
}

bool Statue::IsCollaborationCode(PieceDataType code) { return IsStatueCode(code) && static_cast<int>(code) / 100 == 5; }

// A code that is no statue gives the empty shape with size 0, which callers can test. For 413 the
// switch key is 1 * 10 + 3 = 13: cells 0 to 1 across and 0 to 2 along y, turned by 180 degrees.
Statue::Shape Statue::ShapeOf(PieceDataType code) {
    Shape s;
    if (!IsStatueCode(code)) return s;
    const int size = static_cast<int>(code) % 100 / 10, dir = static_cast<int>(code) % 10;
    s.size = size + 1;
    // Per size: Left, Right, Up, Down.
    switch (size * 10 + dir) {
        case 1: s.cells = Block(-1, 0, 0, 0), s.rotation = 270, s.offset = V(-0.5f, 1.5f); break;
        case 2: s.cells = Block(0, 1, 0, 0), s.rotation = 90, s.offset = V(0.5f, 1.5f); break;
        case 3: s.cells = Block(0, 0, 0, 1), s.rotation = 180, s.offset = V(0, 2); break;
        case 4: s.cells = Block(0, 0, -1, 0), s.rotation = 0, s.offset = V(0, 1); break;
        case 11: s.cells = Block(-2, 0, -1, 0), s.rotation = 270, s.offset = V(-1, 1); break;
        case 12: s.cells = Block(0, 2, -1, 0), s.rotation = 90, s.offset = V(1, 1); break;
        case 13: s.cells = Block(0, 1, 0, 2), s.rotation = 180, s.offset = V(0.5f, 2.5f); break;
        case 14: s.cells = Block(-1, 0, -2, 0), s.rotation = 0, s.offset = V(-0.5f, 0.5f); break;
        case 21: s.cells = Block(-4, 0, -2, 0), s.rotation = 270, s.offset = V(-2, 0.5f); break;
        case 22: s.cells = Block(0, 4, -2, 0), s.rotation = 90, s.offset = V(2, 0.5f); break;
        case 23: s.cells = Block(0, 2, 0, 4), s.rotation = 180, s.offset = V(1, 3.5f); break;
        case 24: s.cells = Block(-2, 0, -4, 0), s.rotation = 0, s.offset = V(-1, -0.5f); break;
        default: break;
    }
    // The anchor first, as the statue adds its cells.
    std::stable_partition(s.cells.begin(), s.cells.end(), [](V v) { return v == V(0, 0); });
    return s;
}

// The check on the first line also guards the two arrays: it keeps c / 10 within 0 to 2 and c % 10
// - 1 within 0 to 3.
std::string Statue::CodeName(PieceDataType code) {
    if (!IsStatueCode(code)) return std::to_string(static_cast<int>(code));
    static const char* kSizes[] = {"2x1", "2x3", "3x6"};
    static const char* kDirs[] = {"Left", "Right", "Up", "Down"};
    const int c = static_cast<int>(code) % 100;
    return std::string(IsCollaborationCode(code) ? "StatueCollaboration" : "Statue") + kSizes[c / 10] + "_" +
           kDirs[c % 10 - 1];
}

void Statue::Init(engine::Vector2 index, PieceDataType pdt) {
    // The kind stored here is what Report later hands to the mission and the record, so
    // collaboration statues are counted apart.
    pieceData = std::make_shared<StatuePieceData>(
        IsCollaborationCode(pdt) ? PieceType::StatueCollaboration : PieceType::Statue, pdt);
    // The animation stays off until DeleteStatue turns it on.
    if (engine::Animation* a = _Animation.get()) a->SetEnabled(false);
    CheckIndexs.Clear();
    SetSprite(index, pdt);
    SetPosAndIndexs(index, pdt);
    // Remembered so that BackToDefaultLayer can undo the move to the top layer.
    if (engine::SpriteRenderer* sr = spriteRenderer.get())
        defLayerData = LayerData(sr->sortingLayerName, sr->sortingOrder);
}

// The object is named even when the template has no picture for the size; the renderers then keep
// what they had. The flash gets the same picture so that it covers the statue exactly.
void Statue::SetSprite(engine::Vector2 index, PieceDataType pdt) {
    const Shape shape = ShapeOf(pdt);
    std::shared_ptr<engine::Sprite> picture = shape.size == 1 ? sprite_2x1 : shape.size == 2 ? sprite_4x2
                                              : shape.size == 3 ? sprite_3x6 : nullptr;
    if (shape.size == 0) return;
    gameObject()->name = std::string(KindName()) + "<" + std::to_string(static_cast<int>(std::lround(index.x))) + "," +
                         std::to_string(static_cast<int>(std::lround(index.y))) + "> - " + CodeName(pdt);
    if (!picture) return;
    if (engine::SpriteRenderer* sr = spriteRenderer.get()) sr->sprite = picture;
    if (engine::SpriteRenderer* f = flash.get()) f->sprite = picture;
}

void Statue::SetPosAndIndexs(engine::Vector2 index, PieceDataType pdt) {
    const Shape shape = ShapeOf(pdt);
    transform()->SetLocalEulerAngles(engine::Vector3(0, 0, shape.rotation));
    const engine::Vector2 unit = PuzzlePanel::PieceUnitSize;
    // The move is relative, so the object must already stand at its anchor, and a second call
    // would shift it again. For 413 the offset (0.5, 2.5) with the drop of -1.5 gives (0.5, 1),
    // the middle of its 2 x 3 cells.
    transform()->SetPosition(transform()->position() +
                             engine::Vector3(shape.offset.x * unit.x, (shape.offset.y + kPictureDrop) * unit.y, 0));
    for (engine::Vector2 d : shape.cells) CheckIndexs.Set(index + d, false);
}

// Counts from zero, so it needs the overlays in place. Any second piece counts as cover; a cell
// without a grid is logged and adds nothing to hp.
void Statue::CheckAllIndexAndSetHP(PuzzlePanel* puzzlePanel) {
    hp = 0;
    PiecePool* pool = puzzlePanel ? puzzlePanel->Pool() : nullptr;
    for (auto& [index, uncovered] : CheckIndexs) {
        Grid* grid = pool ? pool->GetGrid(index) : nullptr;
        if (!grid) {
            engine::Log::Error("StatueManager->CheckAllIndexAndSetHP('" + gameObject()->name +
                               "') Error :  can't put statue in index'" + PiecePool::IndexText(index) +
                               "' where is no any grid ...");
            continue;
        }
        if (grid->IsHadSecondPiece) {
            uncovered = false;
            ++hp;
        } else {
            uncovered = true;
        }
    }
}

void Statue::OnDeletePiece(engine::Vector2 index, PuzzlePanel* /*puzzlePanel*/) {
    bool* uncovered = CheckIndexs.Find(index);
    // Cells outside the statue and cells already uncovered are ignored, so each cell lowers hp at
    // most once.
    if (!uncovered || *uncovered) return;
    --hp;
    *uncovered = true;
    if (PuzzleTester* tester = PuzzleTester::Instance(); tester && tester->IsShowStatueTest)
        engine::Log::Info(gameObject()->name + "HP => " + std::to_string(hp) + "\n");
}

// The inactive object itself is the mark that the statue has been reported.
bool Statue::IsDelete() const { return !gameObject()->activeSelf(); }

void Statue::ChangeToTopLayer() {
    const LayerData& top = PuzzleBaseSetting::Get().TopLayer;
    for (engine::SpriteRenderer* sr : {spriteRenderer.get(), flash.get()})
        if (sr) {
            sr->sortingLayerName = top.SortingLayerName;
            // The flash is drawn one step above the picture, here and on the default layer alike.
            sr->sortingOrder = top.SortingOrder + (sr == flash.get() ? 1 : 0);
        }
}

void Statue::BackToDefaultLayer() {
    for (engine::SpriteRenderer* sr : {spriteRenderer.get(), flash.get()})
        if (sr) {
            sr->sortingLayerName = defLayerData.SortingLayerName;
            sr->sortingOrder = defLayerData.SortingOrder + (sr == flash.get() ? 1 : 0);
        }
}

// Only starts the reveal; the object stays active until Report. Without a panel to run the
// routine, the statue is reported at once.
void Statue::DeleteStatue(PuzzlePanel* puzzlePanel) {
    engine::Log::Debug(gameObject()->name + " is revealed");
    if (engine::Animation* a = _Animation.get()) {
        a->SetEnabled(true);
        a->Play();
    }
    // The board runs the reveal: the statue switches itself off at its end.
    if (puzzlePanel) puzzlePanel->StartCoroutine(RevealProgress(engine::Ref<PuzzlePanel>(puzzlePanel)));
    else Report();
}

engine::Routine Statue::RevealProgress(engine::Ref<PuzzlePanel> panel) {
    // The statue or the panel may be gone after the wait, so both are held by Ref and looked up
    // again before each use.
    engine::Ref<Statue> self(this);
    PuzzleMainWindow* main = PuzzleMainWindow::Current();
    // Once all missions are complete, the pause and the one-second show are skipped and the report
    // follows directly.
    if (!main || !main->IsAllMissionComplete()) {
        if (PuzzlePanel* p = panel.get()) p->HoldPause();
        ChangeToTopLayer();
        co_await engine::WaitForSeconds(1.0f);
        if (Statue* s = self.get()) s->BackToDefaultLayer();
        // Pairs with HoldPause and does not depend on the statue, so the board resumes even if the
        // statue is gone by then.
        if (PuzzlePanel* p = panel.get()) p->ReleasePause();
    }
    if (Statue* s = self.get()) s->Report();
}

void Statue::Report() {
    if (pieceData) {
        if (PuzzleMainWindow* main = PuzzleMainWindow::Current())
            if (MissionView* missions = main->MissionView()) missions->OnDeletePiece(*pieceData);
        if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) pdm->AddPieceDeleteRecord(*pieceData);
    }
    // Comes last: from here IsDelete is true, and the manager passes over this statue at later
    // rests.
    gameObject()->SetActive(false);
}
