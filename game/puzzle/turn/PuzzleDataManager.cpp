/*
 * Collects the figures of one play in a shared component: score, deleted pieces, used items and
 * moves. Deletions and item uses are sorted into fixed slots of the statistics lists, which
 * PuzzleEndState later copies into the finish request, so slot order and list sizes belong
 * together. It also counts deletions to trigger the cat's surprise, and reads the cat bonus and
 * the hard mode targets from the data brought over from the map. Init must run before the record
 * methods, since it sizes the lists.
 */
#include "game/puzzle/turn/PuzzleDataManager.h"

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/framework/util/Helper.h"
#include "game/meta/HMStageData.h"
#include "game/puzzle/stage/AddScorePieceData.h"
#include "game/puzzle/stage/ChartPieceData.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/turn/PuzzleCatAni.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"
#include "game/services/OrvaneResManager.h"

LUMORA_REGISTER(PuzzleDataManager);

namespace {
constexpr float kSurpriseSeconds = 3.0f;
}

void PuzzleDataManager::Init() {
    Instance = this;
    Statistics_Item.assign(4, 0);
    Statistics_PieceColor.assign(6, 0);
    // The sizes match the highest slots written below: index 3 for items, 5 for colours and 13 for
    // piece kinds.
    Statistics_PieceType.assign(14, 0);
    PieceColors = {PieceColor::Color01, PieceColor::Color02, PieceColor::Color03, PieceColor::Color04,
                   PieceColor::Color05};
    MaxColorCount = static_cast<int>(PieceColors.size());
    PieceAniNames = {{PieceAni::Default, "Default"},
                     {PieceAni::TouchDown, "TouchDown"},
                     {PieceAni::MoveHorizontal, "MoveHorizontal"},
                     {PieceAni::MoveHorizontal_Return, "MoveHorizontal_Return"},
                     {PieceAni::MoveVertical, "MoveVertical"},
                     {PieceAni::MoveVertical_Return, "MoveVertical_Return"},
                     {PieceAni::CannotMove_Up, "CannotMove_Up"},
                     {PieceAni::CannotMove_Down, "CannotMove_Down"},
                     {PieceAni::CannotMove_Left, "CannotMove_Left"},
                     {PieceAni::CannotMove_Right, "CannotMove_Right"},
                     {PieceAni::Fall, "Fall"}};
    isPlayTutorialItem = false;
}

void PuzzleDataManager::OnDestroy() {
    // Clears the shared reference only if it still points here, so a late destruction does not
    // drop a newer instance.
    if (Instance.get() == this) Instance.Reset();
}

PieceColor PuzzleDataManager::GetRandomPieceColor() {
    static const std::vector<PieceColor> kDefault = {PieceColor::Color01, PieceColor::Color02, PieceColor::Color03,
                                                     PieceColor::Color04, PieceColor::Color05};
    // The fallback keeps the draw working when the static list is empty, for instance before Init
    // has filled it.
    return Helper::Random(PieceColors.empty() ? kDefault : PieceColors);
}

int PuzzleDataManager::GetPieceScore(const PieceData& pd) {
    switch (pd.PieceType()) {
        case PieceType::Normal: return 1;
        case PieceType::Bomb_Stripe:
        case PieceType::Bomb_Border: return 5;
        case PieceType::Bomb_Wrapping:
        case PieceType::Bomb_SmallCross:
        case PieceType::Bomb_Cross: return 10;
        case PieceType::Bomb_Color: return 15;
        case PieceType::AddScore:
            // A score piece carries its own value; the fixed 5 applies when the data is not of
            // that type.
            if (const auto* a = dynamic_cast<const AddScorePieceData*>(&pd)) return a->valueAddScore;
            return 5;
        default: return 5;
    }
}

float PuzzleDataManager::CatScoreBouns() {
    // Asks for existence first, so that reading the bonus does not create a data manager. Without
    // one, or without map data, the bonus is 0.
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    return dm && dm->MapToPuzzleData ? dm->MapToPuzzleData->CatScoreBouns : 0.0f;
}

void PuzzleDataManager::AddPuzzleScore(int score) {
    const float bonus = CatScoreBouns();
    // The float total keeps fractions and only the copy is cut down. Two gains of 2 with a bonus
    // of 0.25 make 2.5 and then 5, shown as 2 and 5; adding up cut values would give 4.
    PuzzleScore = ScoreAfter(PuzzleScore, score, bonus);
    PuzzleScore_Int = static_cast<int>(PuzzleScore);
    if (OrvaneResManager* orvane = OrvaneResManager::instance()) {
        std::string& history = orvane->myStageHistory;
        // Each gain is appended as a semicolon, the plain score, a plus sign and the bonus part.
        history += ';';
        history += std::to_string(score);
        history += '+';
        history += engine::text::FloatText(bonus * static_cast<float>(score));
    }
}

// Files one deleted piece under its colour or its kind. Normal pieces count by colour and return
// early, so the kind slots hold special pieces only.
void PuzzleDataManager::AddPieceDeleteRecord(const PieceData& pd) {
    PuzzleMainWindow* main = PuzzleMainWindow::Current();
    if (main) main->TestDeleteEvent(pd);
    const PieceType type = pd.PieceType();
    if (type == PieceType::Normal) {
        const int c = static_cast<int>(pd.Color);
        // Colours 1 to 6 go to slots 0 to 5; a colour outside that range is not counted.
        if (c >= 1 && c <= 6) ++Statistics_PieceColor[static_cast<size_t>(c - 1)];
        return;
    }
    // Holds back the three bomb slots and the window's AddBomb call only; the kinds in the switch
    // below are still counted.
    const bool stopped = IsStopBombStatistics || (main && main->IsStopStatistics());
    if (!stopped) {
        if (type == PieceType::Bomb_Cross) ++Statistics_PieceType[0];
        else if (type == PieceType::Bomb_Wrapping) ++Statistics_PieceType[1];
        else if (type == PieceType::Bomb_Color) ++Statistics_PieceType[2];
        if (main) main->AddBomb(type);
    }
    switch (type) {
        case PieceType::Chart:
            if (const auto* chart = dynamic_cast<const ChartPieceData*>(&pd))
                if (chart->ChartLevel >= 1 && chart->ChartLevel <= 4)
                    ++Statistics_PieceType[static_cast<size_t>(2 + chart->ChartLevel)];
            break;
        case PieceType::Key: ++Statistics_PieceType[7]; break;
        case PieceType::Rock: ++Statistics_PieceType[8]; break;
        case PieceType::SmallRock: ++Statistics_PieceType[9]; break;
        case PieceType::Apple: ++Statistics_PieceType[10]; break;
        case PieceType::AddScore: ++Statistics_PieceType[11]; break;
        case PieceType::Statue: ++Statistics_PieceType[12]; break;
        case PieceType::StatueCollaboration: ++Statistics_PieceType[13]; break;
        default: break;
    }
}

void PuzzleDataManager::AddItemUseRecord(LumoraProject::Item item) {
    const int i = static_cast<int>(item);
    // Items 1 to 4 map to slots 0 to 3; other values are ignored.
    if (i >= 1 && i <= 4) ++Statistics_Item[static_cast<size_t>(i - 1)];
}

void PuzzleDataManager::OnPieceDetele(engine::Vector2 /*index*/, DamgeSource ds) {
    if (ds == DamgeSource::Skill || PuzzlePanel::IsInLastBonus) return;
    // Tests for equality, so the surprise starts on exactly the needCount-th deletion, the 18th by
    // default, and further deletions do not restart it while the counter keeps rising.
    if (++DeletePieceCountInOneState != needCount) return;
    AutoTimer* timer = AutoTimer::Instance();
    // An earlier timer would otherwise end the new surprise too soon.
    if (autoTimeID > 0 && timer) timer->DeleteMethod(autoTimeID);
    PuzzleCatAni::Play(PuzzleCatAni::Ani_Cat_Surprise);
    if (!timer) return;
    autoTimeID = timer->AddDelay(kSurpriseSeconds, [] {
        // If another animation has replaced the surprise in the meantime, it is left alone.
        // Otherwise the last minute goes before a usable skill, and idle is the fallback.
        if (PuzzleCatAni::Current() != PuzzleCatAni::Ani_Cat_Surprise) return;
        PuzzleMainWindow* main = PuzzleMainWindow::Current();
        if (main && main->IsLastMinute()) PuzzleCatAni::Play(PuzzleCatAni::Ani_Cat_LastMinute);
        else if (main && main->IsSkillUsable()) PuzzleCatAni::Play(PuzzleCatAni::Ani_Cat_Skill_Idle);
        else PuzzleCatAni::Play(PuzzleCatAni::Ani_Cat_Idle);
    });
}

// Returns 0 to 3 stars, and 0 whenever the play is not in hard mode or its stage data is absent.
int PuzzleDataManager::GetHardModeStarCount() const {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    const auto m = dm ? dm->MapToPuzzleData : nullptr;
    if (!m || !m->PuzzleStartData || !m->PuzzleStartData->stage || !m->IsHardMode()) return 0;
    if (!m->HardMode_StageData || !m->HardMode_StageData->Stage) return 0;
    const auto& stars = m->HardMode_StageData->Stage->score;
    // Tries the highest star first, so the first target reached is the answer. With targets of
    // 100, 200 and 300 and a score of 250, n = 3 fails and n = 2 returns 2. A target missing from
    // the list is skipped.
    for (int n = 3; n >= 1; --n)
        if (static_cast<size_t>(n) <= stars.size() && stars[static_cast<size_t>(n - 1)] &&
            PuzzleScore_Int >= stars[static_cast<size_t>(n - 1)]->target_score)
            return n;
    return 0;
}
