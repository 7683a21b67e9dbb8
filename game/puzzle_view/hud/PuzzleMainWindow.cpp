/*
 * Runs the heads-up display of a puzzle play and links the game to the views on it. OnOpen looks
 * up the child views, and SetData then fills them from the stage, so it has to come second. During
 * play, deletions go through OnDeletePiece to the mission rows, the score record and the score
 * view, while the limit view answers for moves or time. The rest splits the dark fade between
 * board and display, and guards the buttons by the state of the puzzle panel.
 */
#include "game/puzzle_view/hud/PuzzleMainWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/debug/InspectorField.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/framework/ui/WindowParameter.h"
#include "game/puzzle/PuzzleTester.h"
#include "game/puzzle/pieces/ChartPiece.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzleManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/hud/BombEventView.h"
#include "game/puzzle_view/hud/EmptyEventMissionView.h"
#include "game/puzzle_view/hud/LimitView.h"
#include "game/puzzle_view/hud/MissionView.h"
#include "game/puzzle_view/hud/ScoreView.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/PuzzleHudPos.h"
#include "game/puzzle_view/skills/PuzzleBackFade.h"
#include "game/puzzle_view/skills/ScoopController.h"
#include "game/puzzle_view/skills/SkillGaugeParticle.h"
#include "game/puzzle_view/skills/SkillController.h"
#include "game/framework/ui/params/ToPauseWindowPara.h"
#include "game/puzzle/turn/WaitingInputState.h"
#include "game/puzzle_view/windows/ShuffleWindowParameter.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"

#include <algorithm>
#include <cmath>

LUMORA_REGISTER(PuzzleMainWindow);

namespace {

// Checks that the data manager exists before fetching it. The result can be null, and callers have
// to test it.
std::shared_ptr<MapToPuzzleData> MtP() {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    return dm ? dm->MapToPuzzleData : nullptr;
}

// Gives the first component of type T whose object has this name, or null. Several views may share
// a type, so the name is what tells them apart.
template <class T>
T* Child(engine::Transform* root, const std::string& name) {
    for (T* c : root->gameObject()->GetComponentsInChildren<T>(true))
        if (c->gameObject()->name == name) return c;
    return nullptr;
}

engine::GameObject* ChildObject(engine::Transform* root, const std::string& name) {
    for (engine::Transform* t : root->gameObject()->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name == name) return t->gameObject();
    return nullptr;
}

// The debug row is a tool of our own builds: release builds never show it.
constexpr bool kDebugBuild =
#ifdef NDEBUG
    false;
#else
    true;
#endif

}  // namespace

PuzzleMainWindow::PuzzleMainWindow() = default;
PuzzleMainWindow::~PuzzleMainWindow() = default;

// Null without a UI manager or while its main window is of another type, so callers test the
// result.
PuzzleMainWindow* PuzzleMainWindow::Current() {
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    return ui ? dynamic_cast<PuzzleMainWindow*>(ui->Main.get()) : nullptr;
}

void PuzzleMainWindow::OnOpen(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpen(p);
    engine::Transform* root = transform();
    testMenu = ChildObject(root, "testMenu");
    if (testMenu) testMenu->SetActive(false);
    if (engine::GameObject* skillMenu = ChildObject(root, "skillSelectMenu")) skillMenu->SetActive(false);
    missionView = Child<::MissionView>(root, "Missions");
    moveView = Child<LimitView>(root, "LimitView");
    auto m = MtP();
    // IsHardMode is asked only once the start data and its stage are known to be there; SetData
    // keeps to the same order.
    const bool hard = m && m->PuzzleStartData && m->PuzzleStartData->stage && m->IsHardMode();
    ScoreView* normal = Child<ScoreView>(root, "ScoreView");
    ScoreView* hardView = Child<ScoreView>(root, "HardModeScoreView");
    // The hard view is used only if the play is hard and the view exists. A hard play without it
    // falls back to the normal view, which then must stay visible.
    scoreView = hard && hardView ? hardView : normal;
    if (hard && normal && hardView) normal->gameObject()->SetActive(false);
    if (!hard && hardView) hardView->gameObject()->SetActive(false);
    bombEventView = Child<::BombEventView>(root, "BombEventView");
    if (bombEventView) bombEventView->Init(m && m->IsSmallEvent, m ? m->SmallEventType : ::SmallEventType::None);
    if (engine::GameObject* skill = ChildObject(root, "skillButton"))
        skill->SetActive(m && m->GetCatID() != -1);
    // This locks more than the pause button: IsButtonUsable reads the button's state, so shuffle,
    // the score target and pausing by the application are refused as well.
    if (PuzzleManager::IsCheckTutorial() && m && m->PuzzleStartData && m->SelectedStageID() == 1 && pauseBtn)
        pauseBtn->interactable = false;
    // The ranking-total event's counter comes with the event views; every other play
    // has none.
    testEventView_ = std::make_unique<EmptyEventMissionView>();
    if (engine::GameObject* ev = ChildObject(root, "EventMissionView")) ev->SetActive(false);
}

// Fills the views for a stage. Without stage data the limit starts at 0. The score bonus comes
// last because a play without one returns early there, so anything that must run for all plays
// belongs above it.
void PuzzleMainWindow::SetData(std::shared_ptr<PuzzleStageData> data, ::PuzzlePanel* panel) {
    stageData_ = std::move(data);
    puzzlePanel = panel;
    if (scoreView) scoreView->InitView();
    auto m = MtP();
    const ClearMission* mission = stageData_ ? &stageData_->ClearMission : nullptr;
    isTimePuzzle_ = mission && mission->IsTimePuzzle;
    int count = mission ? mission->MoveCount : 0;
    // A MoveCount of 25 with a CutMoveCount of 5 starts a hard play at 20. In a time puzzle the
    // same number is the time limit.
    if (mission && m && m->PuzzleStartData && m->PuzzleStartData->stage && m->IsHardMode()) count -= mission->CutMoveCount;
    if (moveView) moveView->Init(count, isTimePuzzle_);
    if (missionView) missionView->SetMission(stageData_.get());
    if (stageID) {
        const bool hide = isTimePuzzle_ || (m && m->PuzzleStartData && m->MiddleEventType() == MiddleEventType::RankingTotal);
        stageID->text = hide || !m || !m->PuzzleStartData ? "" : std::to_string(m->SelectedStageID());
    }
    InspectorField* inspector = InspectorField::Values.get();
    if (engine::GameObject* debugs = ChildObject(transform(), "Debugs"))
        debugs->SetActive(kDebugBuild && inspector && inspector->IsInTestMode);
    if (btnScoreTarget) {
        // A play without a stage counts as category None, which hides the button.
        const PuzzleCategory c = m && m->PuzzleStartData && m->PuzzleStartData->stage ? m->PCategory() : PuzzleCategory::None;
        btnScoreTarget->gameObject()->SetActive(c == PuzzleCategory::CatPuzzle || c == PuzzleCategory::HardModePuzzle);
    }
    const int bonus = m ? m->CatScoreBounsInt : 0;
    auto show = [](engine::Ref<engine::GameObject>& o, bool on) {
        if (o) o->SetActive(on);
    };
    if (bonus <= 0) {
        show(txtScoreBonusEffect1, false);
        show(txtScoreBonusEffect2, false);
        if (txtScoreBonus) txtScoreBonus->text = "";
        return;
    }
    if (txtScoreBonus)
        txtScoreBonus->text = engine::text::Format(engine::text::Localization::Get("スコア {0} アップ"), bonus);
    // From here on m needs no test: a bonus above 0 can only have come from it.
    show(objEquipBonus, m->CatScoreBonusIntByEquip > 0);
    show(objMoodBonus, m->CatScoreBonusIntByMood > 0);
    if (m->CatScoreBonusIntByMood > 0 && imgMoodIcon) {
        // Hidden first, so the icon shows for Good alone. Common leaves it hidden without a word,
        // and other kinds are logged.
        imgMoodIcon->gameObject()->SetActive(false);
        const int kind = m->PuzzleStartData && m->PuzzleStartData->chara ? m->PuzzleStartData->chara->bonus_level : 0;
        if (kind == static_cast<int>(CatMoodKind::Good)) {
            imgMoodIcon->gameObject()->SetActive(true);
            if (!pictsMood.empty()) imgMoodIcon->sprite = pictsMood[0];
        } else if (kind != static_cast<int>(CatMoodKind::Common)) {
            engine::Log::Warning("Unknown Kind!");
        }
    }
    show(objHeartBonus, m->CatScoreBonusIntByHeart > 0);
}

int PuzzleMainWindow::GetStarCount() const { return scoreView ? scoreView->GetStarCount() : 0; }

// Refused once the panel has reached PuzzleEnd, so a late reward cannot reopen a finished play.
// AddLimit does the same without this check.
void PuzzleMainWindow::AddMoveCount(int value) {
    if (puzzlePanel && puzzlePanel->NowState() == PuzzlePanelState::PuzzleEnd) {
        engine::Log::Warning(std::to_string(value) + "  AddMoveCount when puzzle end........................ ");
        return;
    }
    if (moveView) moveView->Add(value);
}

void PuzzleMainWindow::AddLimit(int value) {
    if (moveView) moveView->Add(value);
}

void PuzzleMainWindow::AddSkillGaugeByPercentage(float fraction) {
    if (SkillController* s = SkillController::Current()) s->AddSkillGaugeByPercentage(fraction);
}

bool PuzzleMainWindow::IsSkillGaugeMax() const {
    SkillController* s = SkillController::Current();
    return s && s->IsSkillGaugeMax();
}

bool PuzzleMainWindow::IsSkillUsable() const { return SkillController::IsCanUseSkill; }

void PuzzleMainWindow::OnDeletePiece_AddSkillPoint() {
    if (SkillController* s = SkillController::Current()) s->OnDeleteOnePiece(1);
}

// Adds one skill point for a piece, by way of a spark flying to the gauge where possible. With no
// visible gauge, during the last bonus, or when no spark can be had, the point is added at once.
// Just one of the two paths runs, so a piece is not counted twice.
void PuzzleMainWindow::AddSkillPointFrom(const engine::Vector3& piecePos) {
    const engine::Vector3 gauge = GetGaugePos();
    EffectManager* fx = EffectManager::Instance.get();
    auto* spark = gauge == engine::Vector3(0) || PuzzlePanel::IsInLastBonus || !fx
                      ? nullptr
                      : fx->PlayAndGet<SkillGaugeParticle>(EffectManager::Name::GaugeFx, piecePos);
    if (!spark) {
        OnDeletePiece_AddSkillPoint();
        return;
    }
    spark->SetTarget(gauge, [] {
        // The window is looked up again instead of being captured, since it may be gone when the
        // spark calls back; the point is then dropped.
        if (PuzzleMainWindow* main = Current()) main->OnDeletePiece_AddSkillPoint();
    });
}

engine::Routine PuzzleMainWindow::UseSkillByLastBouns() {
    engine::Ref<SkillController> skill = SkillController::Current();
    if (!skill) co_return;
    co_await skill->UseSkillByLastBouns();
}

void PuzzleMainWindow::HideUIWhenLastBounsPlaying() {
    if (ScoopController* scoop = ScoopController::Current()) scoop->gameObject()->SetActive(false);
    if (SkillController* skill = SkillController::Current()) skill->HideUIWhenLastBounsPlaying();
}

namespace {

// The back fade is one dark veil over the whole screen, in two parts. Over the board it is
// the board's own fade, a sprite in the board's world, so that what is lifted to the top
// layer stands over it; the display is drawn after the world, so around the board the
// display's "BackFade" panels darken it and all of its buttons. The world fade is shrunk to
// the board meanwhile, and both meet on whole screen pixels, so nothing is darkened twice.
struct FadeSplit {
    engine::Ref<engine::GameObject> fade;  // the world fade while it is shrunk
    // Where the fade stood and how large it was before it was first shrunk. They mean something
    // only while fade is set.
    engine::Vector3 position{0};
    engine::Vector3 scale{1};
};
// Filled by FitWorldFade and emptied by RestoreWorldFade. There is one for the whole program, so
// one fade at a time can be shrunk.
FadeSplit g_split;

// The board's playing cells on the screen, in whole pixels (x0, y0, x1, y1 from the bottom left).
bool BoardOnScreen(PuzzlePanel* panel, engine::Camera* cam, engine::Vector4* out) {
    PiecePool* pool = panel ? panel->Pool() : nullptr;
    if (!pool || !cam) return false;
    // A cell's position is taken as its middle: with a unit of 1, a cell at 3 reaches from 2.5 to
    // 3.5.
    const engine::Vector2 half = PuzzlePanel::PieceUnitSize * 0.5f;
    bool any = false;
    engine::Vector2 lo(0), hi(0);
    for (Grid* g : pool->Grids_Array()) {
        // The playing cells, not the frame rows of born points and exits above and below.
        if (!g || !g->IsHadBackground()) continue;
        for (engine::Vector2 corner : {-half, half}) {
            engine::Vector3 s = cam->WorldToScreenPoint(g->WorldPos() + engine::Vector3(corner, 0));
            engine::Vector2 p(s.x, s.y);
            // The first corner replaces the starting zeros. Otherwise the screen's corner would
            // always be part of the box, and cells from 100 to 700 would give 0 to 700.
            lo = any ? glm::min(lo, p) : p;
            hi = any ? glm::max(hi, p) : p;
            any = true;
        }
    }
    if (!any) return false;
    *out = engine::Vector4(std::round(lo.x), std::round(lo.y), std::round(hi.x), std::round(hi.y));
    // A board too small on the screen can round to no width or height, which is refused. The
    // rectangle has been written by then, so callers must go by the result.
    return out->z > out->x && out->w > out->y;
}

// Puts the fade back as it was and forgets it. With nothing shrunk it changes nothing, so it can
// be called at any time.
void RestoreWorldFade() {
    if (engine::GameObject* fade = g_split.fade.get()) {
        fade->transform()->SetPosition(g_split.position);
        fade->transform()->SetLocalScale(g_split.scale);
    }
    g_split.fade = nullptr;
}

// Puts the world fade exactly over the screen rectangle r.
bool FitWorldFade(engine::GameObject* fade, engine::Camera* cam, engine::Vector4 r) {
    // Without a sprite there is no size to work from; this is settled before anything is changed,
    // so the caller can still use the fade as it stands.
    auto* sr = fade->GetComponent<engine::SpriteRenderer>();
    if (!sr || !sr->sprite) return false;
    const engine::Vector3 at = fade->transform()->position();
    // Turning screen points back into world points needs a distance from the camera. Using the
    // fade's own puts both corners on its plane.
    const float depth = cam->WorldToScreenPoint(at).z;
    const engine::Vector3 a = cam->ScreenToWorldPoint(engine::Vector3(r.x, r.y, depth));
    const engine::Vector3 b = cam->ScreenToWorldPoint(engine::Vector3(r.z, r.w, depth));
    const engine::Vector2 size = sr->sprite->size();
    // The middle of the sprite may lie away from its pivot, and the position below makes up for
    // that. A sprite from 0 to 2 that has to cover 1 to 5 gets scale 2 and position 3 - 1 * 2 = 1.
    const engine::Vector2 mid = (sr->sprite->boundsMin() + sr->sprite->boundsMax()) * 0.5f;
    // Saved on the first fit only. A second one while the fade is still shrunk would otherwise
    // take the shrunk size for the original.
    if (!g_split.fade) {
        g_split.fade = fade;
        g_split.position = at;
        g_split.scale = fade->transform()->localScale();
    }
    // World size over sprite size, set as a local scale: it fits as long as the fade's parents are
    // not scaled themselves.
    const engine::Vector3 scale(std::abs(b.x - a.x) / size.x, std::abs(b.y - a.y) / size.y, 1);
    fade->transform()->SetLocalScale(scale);
    fade->transform()->SetPosition(engine::Vector3((a.x + b.x) * 0.5f - mid.x * scale.x,
                                                   (a.y + b.y) * 0.5f - mid.y * scale.y, at.z));
    return true;
}

// The display's panels cover the screen outside r.
void PlacePanels(engine::Transform* root, engine::Vector4 r) {
    auto* rt = dynamic_cast<engine::RectTransform*>(root);
    engine::Canvas* canvas = nullptr;
    // Any image below the root will do, as it is only needed to reach the canvas. If none has one,
    // canvas ends up null and the panels stay where they are.
    for (engine::Image* img : root->gameObject()->GetComponentsInChildren<engine::Image>(true))
        if ((canvas = img->canvas())) break;
    if (!rt || !canvas) return;
    // Turns screen pixels into canvas units: at a scale factor of 2, 300 pixels are 150 units. The
    // lower bound keeps a factor of 0 from dividing by zero.
    const float k = 1 / std::max(canvas->rootCanvas()->scaleFactor(), 1e-6f);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Up and Down take the full width, Left and Right only the height between them, so no corner
    // is covered twice. On a 1080 x 1920 screen with the board from (40, 500) to (1040, 1500), Up
    // starts at y 1500, Down ends at 500, and the side panels are 40 wide and 1000 high.
    const struct {
        const char* name;
        engine::Vector4 px;  // x0, y0, x1, y1
    } panels[] = {
        {"Up", {0, r.w, w, h}}, {"Down", {0, 0, w, r.y}}, {"Left", {0, r.y, r.x, r.w}}, {"Right", {r.z, r.y, w, r.w}},
    };
    for (const auto& p : panels) {
        engine::Transform* t = root->Find(p.name);
        auto* prt = t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
        if (!prt) continue;
        // With anchors and pivot at the bottom left, the position is the panel's lower left corner
        // and the size delta its full size.
        prt->SetAnchors(engine::Vector2(0, 0), engine::Vector2(0, 0));
        prt->SetPivot(engine::Vector2(0, 0));
        prt->SetAnchoredPosition(engine::Vector2(p.px.x, p.px.y) * k);
        // A board reaching past the screen's edge would give a negative size; such a panel shrinks
        // to nothing instead.
        prt->SetSizeDelta(engine::Vector2(std::max(0.0f, p.px.z - p.px.x), std::max(0.0f, p.px.w - p.px.y)) * k);
    }
}

}  // namespace

void PuzzleMainWindow::ShowBackFade(bool show) {
    // A skill controller, if there is one, gets the request. Without one the window fades the
    // board by itself.
    if (SkillController* skill = SkillController::Current()) skill->ShowBackFade(show);
    else SpreadBackFade(PuzzleBackFade::Get(), show);
}

// Shows or hides the fade in both its parts. If the split cannot be made, for want of a camera,
// cells, panels or a sprite, the world fade is shown without the panels.
void PuzzleMainWindow::SpreadBackFade(engine::GameObject* fade, bool show) {
    if (fade) fade->SetActive(show);
    engine::Transform* panels = transform()->Find("content/BackFade");
    engine::Vector4 board;
    // FitWorldFade comes last because it is the one test that also moves something; it must not
    // run unless the board's rectangle is known.
    if (show && fade && panels && BoardOnScreen(puzzlePanel.get(), engine::Camera::main(), &board) &&
        FitWorldFade(fade, engine::Camera::main(), board)) {
        PlacePanels(panels, board);
        // Over everything the display holds, the skill and scoop buttons added to it included.
        panels->SetAsLastSibling();
        panels->gameObject()->SetActive(true);
        return;
    }
    // The world fade gets its own place and size back on hiding, so that its next use does not
    // start from the shrunk one.
    if (!show) RestoreWorldFade();
    if (panels) panels->gameObject()->SetActive(false);
}

void PuzzleMainWindow::ChartChangeEffect(int chartLevel) {
    if (::PuzzlePanel* panel = puzzlePanel.get())
        panel->StartCoroutine(ChartPiece::ChartChangeEffect(engine::Ref<::PuzzlePanel>(panel), chartLevel));
}

void PuzzleMainWindow::OnStatueFound(int) {}

// The zero vector stands for a gauge that is missing or hidden, and AddSkillPointFrom relies on
// that.
engine::Vector3 PuzzleMainWindow::GetGaugePos() const {
    SkillController* skill = SkillController::Current();
    return skill && skill->gameObject()->activeInHierarchy() ? PuzzleHudPos::WorldPosOf(skill->transform())
                                                             : engine::Vector3(0);
}

engine::Vector3 PuzzleMainWindow::GetMoveCountUIPos() const {
    return moveView ? PuzzleHudPos::WorldPosOf(moveView->transform()) : engine::Vector3(0);
}

engine::Vector3 PuzzleMainWindow::GetMissionViewPos() const {
    return missionView ? PuzzleHudPos::WorldPosOf(missionView->transform()) : engine::Vector3(0);
}

void PuzzleMainWindow::UnlockScoopBtn() {
    if (ScoopController* s = ScoopController::Current()) s->ShowBtn();
}

void PuzzleMainWindow::SubMoveCount(bool isNormal, int value) {
    if (moveView) moveView->Sub(isNormal, value);
}

// A missing limit view counts as used up, in line with LimitView::IsOver without a limiter.
bool PuzzleMainWindow::IsMoveCountZero() const { return !moveView || moveView->IsOver(); }

int PuzzleMainWindow::GetRemainingMoveCount() const { return moveView ? moveView->GetRemainingMoveCount() : 0; }

bool PuzzleMainWindow::IsAllMissionComplete() const {
    // A time puzzle is won only once its time is up.
    if (isTimePuzzle_ && !IsMoveCountZero()) return false;
    // Without a mission view a play is not complete, however its limit stands.
    return missionView && missionView->IsAllMissionComplete();
}

bool PuzzleMainWindow::IsLastMinute() const {
    // A move puzzle with all missions done has nothing left to hurry for. A time puzzle runs on
    // until its time is up, so it keeps the warning.
    if (!isTimePuzzle_ && missionView && missionView->IsAllMissionComplete()) return false;
    return moveView && moveView->IsLastMinute();
}

// The order matters: the piece is counted on its mission row, then its score is added to the
// total, and only then is the total read for the display and the score mission. Without a data
// manager just the mission row moves.
void PuzzleMainWindow::OnDeletePiece(const PieceData& data) {
    if (missionView) missionView->OnDeletePiece(data);
    PuzzleDataManager* pdm = PuzzleDataManager::Instance.get();
    if (!pdm) return;
    pdm->AddPieceDeleteRecord(data);
    PuzzleTester* tester = PuzzleTester::Instance();
    const float mul = tester ? tester->ScoreMul : 1.0f;
    // The fraction is cut off for each piece: 25 points at a factor of 1.5 add 37.
    pdm->AddPuzzleScore(static_cast<int>(static_cast<float>(PuzzleDataManager::GetPieceScore(data)) * mul));
    if (scoreView) scoreView->SetScore(pdm->PuzzleScore_Int);
    // The score row is given the whole total, not the points just won. Once it is clear,
    // MissionView no longer finds it and the call does nothing.
    if (missionView) missionView->SetValue(DeleteTarget::Score, pdm->PuzzleScore_Int);
}

void PuzzleMainWindow::TestDeleteEvent(const PieceData& pd) {
    if (testEventView_) testEventView_->TestDeleteEvent(pd);
}

bool PuzzleMainWindow::IsStopStatistics() const { return bombEventView && bombEventView->IsStopStatistics; }

// Two flags are set together: the view's, which IsStopStatistics answers from, and the data
// manager's own.
void PuzzleMainWindow::StopBombStatistics() {
    if (bombEventView) bombEventView->IsStopStatistics = true;
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) pdm->IsStopBombStatistics = true;
}

void PuzzleMainWindow::AddBomb(PieceType pt) {
    if (bombEventView) bombEventView->AddBomb(pt);
}

void PuzzleMainWindow::BombEventSetScore(int score) {
    if (bombEventView) bombEventView->SetScore(score);
}

// The common gate of the pause, shuffle and score target buttons. A missing pause button does not
// block them, but a missing panel does, as does the stage test mode.
bool PuzzleMainWindow::IsButtonUsable() const {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    const bool interactable = !pauseBtn || pauseBtn->IsInteractable();
    return interactable && puzzlePanel && puzzlePanel->IsCanInput() && !(dm && dm->IsInStageTestMode);
}

void PuzzleMainWindow::OnClick_Pause() {
    if (!IsButtonUsable()) return;
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance())
        ui->OpenIfPresent("PuzzlePauseWindow", std::make_shared<ToPauseWindowPara>(ui->CurrentMissionRows()));
}

void PuzzleMainWindow::OnClickShuffleButton() {
    // Stricter than the other buttons: the panel must be waiting for input right now.
    if (!IsButtonUsable() || !puzzlePanel || puzzlePanel->NowState() != PuzzlePanelState::WaitingInput) return;
    auto m = MtP();
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    if (!m || !m->PuzzleStartData || !m->PuzzleStartData->stage || !ui) return;
    engine::Ref<::PuzzlePanel> panel = puzzlePanel;
    ui->OpenIfPresent("PuzzleShuffleWindow", std::make_shared<ShuffleWindowParameter>(m->GetStageList(), m->ShuffleObject, [panel] {
                          if (!panel) return;
                          // The board may have moved on while the window was open, so both the
                          // panel and its state are looked up again before shuffling.
                          if (auto* waiting = panel->GetNowState<WaitingInputState>()) waiting->Shuffle();
                      }));
}

void PuzzleMainWindow::OnClick_ScoreTarget() {
    if (!IsButtonUsable()) return;
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) ui->OpenIfPresent("PuzzleScoreTargetWindow", nullptr);
}

void PuzzleMainWindow::OnApplicationPause(bool paused) {
    // Leaving the application opens the pause window under the same conditions as the button;
    // coming back does not close it.
    if (paused) OnClick_Pause();
}

void PuzzleMainWindow::OnClickBackButtonCantUse() {
    auto m = MtP();
    if (puzzlePanel && puzzlePanel->NowState() == PuzzlePanelState::WaitingInput && m && m->PuzzleStartData &&
        m->SelectedStageID() == 1)
        if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) ui->OnClickBackInTutorial();
}

// Marks the play as one where debug buttons were used, then forces the panel into the next state
// after 0.1 seconds. The panel is held as a Ref and tested again because it may be gone by then.
// Without a timer only the mark is made.
void PuzzleMainWindow::DebugThenFall(PuzzlePanelState next) {
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) pdm->IsUseDebugBtn = true;
    engine::Ref<::PuzzlePanel> panel = puzzlePanel;
    if (AutoTimer* timer = AutoTimer::Instance())
        timer->AddDelay(0.1f, [panel, next] {
            if (panel) panel->ForceChangeState(next, nullptr);
        });
}

void PuzzleMainWindow::OnClick_Win() {
    if (!puzzlePanel || !puzzlePanel->IsCanInput()) return;
    if (missionView) missionView->ClearAllMissionImmediate();
    // In a time puzzle cleared missions are not enough: IsAllMissionComplete says no until the
    // limit is at zero.
    if (isTimePuzzle_ && moveView) moveView->Set(0);
    DebugThenFall(PuzzlePanelState::PieceFalling);
}

void PuzzleMainWindow::OnClick_Lost() {
    if (!puzzlePanel || !puzzlePanel->IsCanInput()) return;
    // Takes 100 off the limit as a subtraction that is not a normal one, and leaves the missions
    // as they are.
    SubMoveCount(false, 100);
    DebugThenFall(PuzzlePanelState::PieceFalling);
}

void PuzzleMainWindow::OnClick_AddMoveCount() {
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) pdm->IsUseDebugBtn = true;
    // Goes straight to the limit view, so the PuzzleEnd check in AddMoveCount does not apply.
    if (moveView) moveView->Add(20);
}

void PuzzleMainWindow::OnClick_MoveCount5() {
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) pdm->IsUseDebugBtn = true;
    // 5 is the highest count at which LimitView::IsLastMinute holds for a move limit.
    if (moveView) moveView->Set(5);
}
