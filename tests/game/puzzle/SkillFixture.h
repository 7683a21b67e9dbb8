#pragma once
// The puzzle scene headless with a partner cat, for the skills, the gauge and the scoop:
// the play starts on a stage made for the test, and skills can be run straight on the
// paused board.
#include "engine/core/Settings.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/data/store/DataManager.h"
#include "game/puzzle_view/skills/ScoopController.h"
#include "game/puzzle_view/skills/SkillController.h"
#include "game/puzzle_view/skills/SkillLogicBase.h"
#include "support/HeadlessTest.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <functional>

namespace skill_test {

using namespace puzzle_test;
constexpr int kStage = 7101;

class SkillFixture : public HeadlessTest {
protected:
    void SetUp() override { StartEngine(1.0f / 30); }

    // Starts the play (cat -1: without a partner) and runs it until the board takes input.
    void Play(std::shared_ptr<PuzzleStageData> stage, int cat = 1, std::uint32_t seed = 5, int stageID = kStage) {
        ASSERT_TRUE(stage);
        CacheStage(stageID, stage);
        engine::Settings::Set("randomSeed", static_cast<int>(seed));
        lumora::SetupGame();
        auto data = std::make_shared<MapToPuzzleData>();
        data->SetTestStageID(stageID, false);
        if (cat != -1) {
            data->PuzzleStartData->chara = std::make_shared<PuzzleStart::Chara>();
            data->PuzzleStartData->chara->id = cat;
        }
        DataManager::Instance()->MapToPuzzleData = data;
        engine::SceneManager::LoadSceneAsync("Puzzle");
        ASSERT_TRUE(FramesUntil(Waiting, 600)) << "the board never took input";
        ASSERT_TRUE(FramesUntil([] { return SkillController::Current() != nullptr; }, 10));
    }
    static bool FramesUntil(const std::function<bool()>& pred, int max = 600) {
        for (int i = 0; i < max && !pred(); ++i) Frames(1);
        return pred();
    }
    // Until the board has settled and takes input again.
    static bool Settle() {
        Frames(2);
        return FramesUntil(Waiting, 900);
    }
    static SkillController* Skill() { return SkillController::Current(); }
    static ScoopController* Scoop() { return ScoopController::Current(); }

    // Runs a skill's phases on the paused board to their end; the board stays paused.
    static void RunSkill(SkillLogicBase& skill) {
        Panel()->ForceChangeState(PuzzlePanel::State::Pause, nullptr);
        auto handle = Panel()->StartCoroutine(skill.UseSkill(nullptr));
        for (int i = 0; i < 600 && !handle->IsFinished(); ++i) Frames(1);
        ASSERT_TRUE(handle->IsFinished());
    }
    // What stands in every playing cell (x 0..8, y 1..9): the kind, colour and hit points.
    struct Cell {
        PieceType type;
        int color;
        int hp;
        bool operator==(const Cell&) const = default;
    };
    static std::map<std::pair<int, int>, Cell> Board() {
        std::map<std::pair<int, int>, Cell> out;
        for (int x = 0; x < 9; ++x)
            for (int y = 1; y <= 9; ++y)
                if (BasePiece2* p = Pool()->GetPiece(engine::Vector2(x, y))) {
                    auto* n = dynamic_cast<NormalPiece2*>(p);
                    out[{x, y}] = {p->PieceType(), n ? static_cast<int>(n->PieceColor()) : 0, p->Hp};
                }
        return out;
    }
};

}  // namespace skill_test
