/*
 * Charges the skill gauge from deleted pieces and runs the player's skill once it is full.
 * OnDeleteOnePiece feeds the gauge and sets button and glow; a tap or the last bonus then starts
 * SkillProcess, which pauses the board, plays the cut-in, runs the skill logic and hands over to
 * SkillEnd. isUsingSkill spans that whole path and blocks both a second start and further
 * charging. nowSkillData must be filled before Init, which sizes the gauge from it.
 */
#include "game/puzzle_view/skills/SkillController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "game/data/requests/Connections.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/puzzle/turn/OnEnterPuzzleEndState.h"
#include "game/puzzle/turn/OnEnterWaitingInputState.h"
#include "game/puzzle/turn/OnGamePauseEventArgs.h"
#include "game/puzzle/turn/OnReadyGoOverEventArgs.h"
#include "game/puzzle/turn/PuzzleCatAni.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzleManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/effects/PuzzleHudPos.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"
#include "game/puzzle_view/live2DPuzzleCatControl.h"
#include "game/puzzle_view/skills/EnemySkillWindow.h"
#include "game/framework/ui/params/ToEnemySkillWindow.h"
#include "game/puzzle_view/skills/NewSkillGauge.h"
#include "game/puzzle_view/skills/PuzzleBackFade.h"
#include "game/puzzle_view/skills/SkillLogicBase.h"

#include "engine/anim/Animator.h"

LUMORA_REGISTER(SkillController);

namespace {
engine::Ref<SkillController> g_current;

// The event lives on the stack, so a listener must not keep its address.
void SendPause(bool pause) {
    OnGamePauseEventArgs e(pause);
    EventManager::Instance()->Sent(&e);
}
}  // namespace

SkillController* SkillController::Current() { return g_current.get(); }

// The closing call with 0 adds no charge; it brings gauge, glow and button in line with the
// starting state.
void SkillController::Init(PuzzlePanel* panel) {
    g_current = this;
    puzzlePanel = panel;
    IsCanUseSkill = false;
    if (!skillGauge) skillGauge = GetComponentInChildren<NewSkillGauge>(true);
    if (NewSkillGauge* g = skillGauge.get()) g->Init(nowSkillData.SkillGauge);
    backFade = PuzzleBackFade::Get();
    if (!skillBtn) skillBtn = GetComponent<engine::Button>();
    if (engine::Button* b = skillBtn.get()) b->SetEnabled(false);
    Listen(true);
    OnDeleteOnePiece(0);
}

// Does nothing if the state already matches, so a second Init does not register the handlers
// twice.
void SkillController::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    EventManager* bus = EventManager::Instance();
    if (on) {
        bus->AddListener(this, &SkillController::OnEnterWaitingInputState);
        bus->AddListener(this, &SkillController::OnEnterPuzzleEndState);
        bus->AddListener(this, &SkillController::OnReadyGoOver);
    } else {
        bus->RemoveListener(this, &SkillController::OnEnterWaitingInputState);
        bus->RemoveListener(this, &SkillController::OnEnterPuzzleEndState);
        bus->RemoveListener(this, &SkillController::OnReadyGoOver);
    }
}

void SkillController::OnDestroy() {
    Listen(false);
    if (g_current.get() == this) g_current.Reset();
}

// Only types 1 to 6 count as having logic; for others the gauge may fill but the button stays off.
bool SkillController::HasSkill() const {
    const int t = static_cast<int>(nowSkillData.Type);
    return t >= 1 && t <= 6;
}

bool SkillController::IsButtonEnabled() const {
    engine::Button* b = skillBtn.get();
    return b && b->enabled();
}

bool SkillController::IsSkillGaugeMax() const { return skillGauge && skillGauge->IsMax(); }

// Called with 0 it is a plain refresh without sound. During the last bonus the button is only
// switched off, and while a skill runs the call is dropped, so the pieces the skill deletes do not
// charge the next one.
void SkillController::OnDeleteOnePiece(int add) {
    if (PuzzlePanel::IsInLastBonus) {
        if (engine::Button* b = skillBtn.get()) b->SetEnabled(false);
        return;
    }
    if (isUsingSkill) return;
    if (add != 0)
        if (PuzzlePanel* p = puzzlePanel.get()) p->PSEPlayer.PlayAddSkillPointSE();
    if (NewSkillGauge* g = skillGauge.get()) g->UpdateGauge(add);
    const bool full = IsSkillGaugeMax();
    if (full) PlayMaxEffect();
    SetSkillBtnActive(full);
}

// Takes a fraction of a full gauge and cuts off the decimals: 0.25 of a gauge of 30 is 7.5 and
// adds 7.
void SkillController::AddSkillGaugeByPercentage(float percentage) {
    OnDeleteOnePiece(static_cast<int>(static_cast<float>(nowSkillData.SkillGauge) * percentage));
}

void SkillController::SetSkillBtnActive(bool enabled) {
    // A skill without logic never lets the button fire.
    enabled = enabled && HasSkill();
    engine::Button* b = skillBtn.get();
    PuzzlePanel* p = puzzlePanel.get();
    // Leaving when nothing changes keeps the cat's animation from restarting with every deleted
    // piece.
    if (!b || b->enabled() == enabled || (p && p->NowState() == PuzzlePanelState::PuzzleStart)) return;
    b->SetEnabled(enabled);
    IsCanUseSkill = enabled;
    PuzzleMainWindow* main = PuzzleMainWindow::Current();
    // The button is already set at this point; only the idle animation is held back, so the
    // last-minute and surprise animations are not overwritten.
    if ((main && main->IsLastMinute()) || PuzzleCatAni::Current() == PuzzleCatAni::Ani_Cat_Surprise) return;
    PuzzleCatAni::Play(enabled ? PuzzleCatAni::Ani_Cat_Skill_Idle : PuzzleCatAni::Ani_Cat_Idle, 0.1f);
}

// Runs on every refresh with a full gauge, so a glow that is still live ends the call before sound
// and animation repeat.
void SkillController::PlayMaxEffect() {
    if (skillMaxEffect && skillMaxEffect->IsLive()) return;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::SkillGaugeMax, true);
    if (NewSkillGauge* g = skillGauge.get()) g->OnMax();
    EffectManager* pool = EffectManager::Instance.get();
    EffectBase* glow = pool ? pool->PlayAndGet(EffectManager::Name::SkillBtn_Effect, PuzzleHudPos::WorldPosOf(transform())) : nullptr;
    skillMaxEffect = glow;
    if (!glow) return;
    if (auto* a = glow->gameObject()->GetComponentInChildren<engine::Animator>(true)) a->Play("SkillShellMax", 0, 0);
    // The long life keeps the glow up until HideSkillMaxEffect stops it.
    glow->SetMaxLiveTime(99999);
    glow->SetLiveTime(99999);
}

void SkillController::HideSkillMaxEffect() {
    if (EffectBase* glow = skillMaxEffect.get(); glow && glow->IsLive()) glow->StopImmediately();
    skillMaxEffect.Reset();
}

void SkillController::ShowBackFade(bool show) {
    // Over the display too, so the dark stands behind the lifted pieces alone.
    if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) main->SpreadBackFade(backFade.get(), show);
    else if (engine::GameObject* fade = backFade.get()) fade->SetActive(show);
}

void SkillController::OnClick_UseSkill() {
    PuzzlePanel* p = puzzlePanel.get();
    if (isUsingSkill || !p || !p->IsCanInput()) return;
    // Set before the coroutine starts, so a second tap is turned away from the first moment.
    isUsingSkill = true;
    engine::Log::Info("------------OnClick_UseSkill-----------");
    StartCoroutine(SkillProcess());
}

void SkillController::PrepareSkillStart() {
    if (PuzzlePanel* p = puzzlePanel.get()) p->ForceChangeState(PuzzlePanelState::Pause, nullptr);
    if (engine::Button* b = skillBtn.get()) b->SetEnabled(false);
    IsCanUseSkill = false;
    if (PuzzleManager::IsCheckTutorial())
        if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) ui->CloseTutorialWindow();
}

// Expects isUsingSkill to be set by the caller. The skill object is owned by this coroutine and so
// lives through both waits. The fade comes only after the cut-in, and the cat, hidden at the
// start, returns on both branches.
engine::Routine SkillController::SkillProcess() {
    SendPause(true);
    if (live2DPuzzleCatControl* cat = live2DCat.get()) cat->Show(false);
    PrepareSkillStart();
    if (NewSkillGauge* g = skillGauge.get()) g->OnUseSkill();
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) ++pdm->UseSkillCount;
    if (Connections::LogAnalyticsEvent) {
        Connections::LogAnalyticsEvent("inGame_use_skill");
        Connections::LogAnalyticsEvent(std::string("inGame_use_skill_") + SkillTypeName(nowSkillData.Type));
    }
    std::unique_ptr<SkillLogicBase> skill = SkillLogicBase::CreateSkill(puzzlePanel.get(), nowSkillData, 1);
    if (skill) {
        co_await skill->PlayerSkillCutin();
        ShowBackFade(true);
        if (live2DPuzzleCatControl* cat = live2DCat.get()) cat->Show(true);
        co_await skill->UseSkill([this] { OnPieceDelete(); });
    } else {
        // A skill type without logic: nothing to run, and the board must not stay paused.
        engine::Log::Warning("SkillController : no skill logic for type " + std::to_string(static_cast<int>(nowSkillData.Type)));
        if (live2DPuzzleCatControl* cat = live2DCat.get()) cat->Show(true);
    }
    // Reached with or without skill logic, so the board leaves Pause either way. The pause event
    // is lifted only after this clean-up.
    SkillEnd();
    SendPause(false);
}

// The order counts: the gauge is reset and isUsingSkill cleared before the refresh, which would
// otherwise return early or find the gauge still full. The board is set falling only if it is
// still in Pause.
void SkillController::SkillEnd() {
    HideSkillMaxEffect();
    ShowBackFade(false);
    if (NewSkillGauge* g = skillGauge.get()) g->ResetWhenUseSkill();
    isUsingSkill = false;
    OnDeleteOnePiece(0);
    if (PuzzlePanel* p = puzzlePanel.get(); p && p->NowState() == PuzzlePanelState::Pause)
        p->ForceChangeState(PuzzlePanelState::PieceFalling, nullptr);
}

// Awaits the process instead of starting it on the side, so the caller can wait for the skill to
// finish. Unlike a tap it does not ask whether the board accepts input.
engine::Routine SkillController::UseSkillByLastBouns() {
    if (!IsSkillGaugeMax() || isUsingSkill) co_return;
    isUsingSkill = true;
    HideSkillMaxEffect();
    co_await SkillProcess();
}

// The glow belongs to the effect manager, so it is stopped separately from the button's object.
void SkillController::HideUIWhenLastBounsPlaying() {
    HideSkillMaxEffect();
    gameObject()->SetActive(false);
}

void SkillController::ShowSkillNameWindow(const SkillLogicBase& skill) {
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) {
        auto para = std::make_shared<ToEnemySkillWindow>();
        para->Text = skill.GetSkillName();
        ui->OpenIfPresent("EnemySkillWindow", para);
    }
}

// Sets the button directly, past the checks in SetSkillBtnActive, so neither the puzzle-start
// state nor the cat's animation plays a part.
void SkillController::OnEnterWaitingInputState(const ::OnEnterWaitingInputState& e) {
    engine::Button* b = skillBtn.get();
    if (!b) return;
    const bool on = !e.IsGameOver && IsSkillGaugeMax() && HasSkill();
    b->SetEnabled(on);
    IsCanUseSkill = on;
}

// A lost puzzle leaves glow and cat as they are.
void SkillController::OnEnterPuzzleEndState(const ::OnEnterPuzzleEndState& e) {
    if (!e.IsWin) return;
    HideSkillMaxEffect();
    if (live2DPuzzleCatControl* cat = live2DCat.get()) cat->Show(false);
}

void SkillController::OnReadyGoOver(const OnReadyGoOverEventArgs&) {
    if (live2DPuzzleCatControl* cat = live2DCat.get()) cat->PlayCatJumpInAnime();
}
