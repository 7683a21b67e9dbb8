#pragma once
// The skill button: every deleted piece adds a point to the partner cat's gauge; a full
// gauge lights the button and a tap pauses the board, plays the cat's cut-in, runs the
// skill on the board and hands the board back to falling. In the last bonus a full gauge
// fires once more by itself.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/puzzle_view/skills/SkillData.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class EffectBase;
class NewSkillGauge;
class OnEnterPuzzleEndState;
class OnEnterWaitingInputState;
class OnReadyGoOverEventArgs;
class PuzzlePanel;
class SkillLogicBase;
class live2DPuzzleCatControl;

class SkillController : public engine::Behaviour {
public:
    engine::Ref<engine::Button> skillBtn;
    engine::Ref<engine::GameObject> backFade;
    engine::Ref<PuzzlePanel> puzzlePanel;
    bool isUsingSkill = false;
    SkillData nowSkillData;
    engine::Ref<NewSkillGauge> skillGauge;
    static inline bool IsCanUseSkill = false;
    engine::Ref<live2DPuzzleCatControl> live2DCat;
    engine::Ref<EffectBase> skillMaxEffect;

    // The controller of the open puzzle, or null.
    static SkillController* Current();

    void Init(PuzzlePanel* panel);
    void OnDeleteOnePiece(int add);
    void AddSkillGaugeByPercentage(float percentage);
    bool IsSkillGaugeMax() const;
    void OnClick_UseSkill();
    engine::Routine UseSkillByLastBouns();
    void HideUIWhenLastBounsPlaying();
    void ShowBackFade(bool show);
    void OnPieceDelete() { ShowBackFade(false); }
    void SkillEnd();
    virtual void PrepareSkillStart();
    void PlayMaxEffect();
    void HideSkillMaxEffect();
    void SetSkillBtnActive(bool enabled);
    void ShowSkillNameWindow(const SkillLogicBase& skill);
    bool IsButtonEnabled() const;
    // Whether the play's skill has a logic at all (types 1 to 6).
    bool HasSkill() const;

    void OnEnterWaitingInputState(const ::OnEnterWaitingInputState& e);
    void OnEnterPuzzleEndState(const ::OnEnterPuzzleEndState& e);
    void OnReadyGoOver(const OnReadyGoOverEventArgs& e);

    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("nowSkillData", nowSkillData);
        v("skillGauge", skillGauge);
        v("live2DCat", live2DCat);
    }
    static void Methods(auto& m) { m("OnClick_UseSkill", &SkillController::OnClick_UseSkill); }

private:
    engine::Routine SkillProcess();
    void Listen(bool on);
    bool listening_ = false;
};
