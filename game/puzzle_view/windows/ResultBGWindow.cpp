/*
 * Runs the header of the result screen and opens the bonds or reward window with it. Opening works
 * out the counts as they were before the reward, and Update raises them to the stored totals over
 * six frames, then keeps the heart recovery clock. When that clock runs out the server is asked
 * for the user data, and user data events come back through OnDataUpdate to refresh the hearts and
 * the clock. isBusy is shared by both phases: it holds the clock during the count and blocks a
 * second request while one is pending.
 */
#include "game/puzzle_view/windows/ResultBGWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/data/net/ServerTime.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataUpdateEventArgs.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/ui/params/ToResultWindowPara.h"
#include "game/island/dress/Live2DCharaManager.h"
#include "game/puzzle/turn/PuzzleCatAni.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"

#include <cstdlib>

LUMORA_REGISTER(ResultBGWindow);

using namespace puzzle_windows;

namespace {

// Gives a default DateTime when the store holds no server time, so callers need no null check.
DateUtils::DateTime Now() {
    DataManager* dm = DM();
    if (dm && dm->IsDataExist<ServerTime>())
        if (auto clock = dm->GetData<ServerTime>()) return clock->CulculatedNow();
    return {};
}

}  // namespace

// Collects every threshold reached, not just the highest: a score of 600 gives 250 and 500. Stage
// 85 gives 5, 30 and 80, but only in a main puzzle.
ResultBGWindow::Achievements ResultBGWindow::AchievementsFor(int score, int stageID, bool isMainPuzzle) {
    Achievements a;
    for (int s : {250, 500, 1000})
        if (score >= s) a.scores.push_back(s);
    if (isMainPuzzle)
        for (int s : {5, 30, 80, 140})
            if (stageID >= s) a.stages.push_back(s);
    return a;
}

std::string ResultBGWindow::TimeText(long long seconds) {
    // A recovery time already past shows as zero instead of negative digits; 125 seconds give 2
    // minutes and 5 seconds.
    if (seconds < 0) seconds = 0;
    return engine::text::Format(TEXT_TIME, static_cast<int>((seconds / 60) % 60), static_cast<int>(seconds % 60));
}

void ResultBGWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    para = std::dynamic_pointer_cast<ToResultWindowPara>(p);
    isBusy = true;
    PuzzleCatAni::Play(Live2DCharaManager::Ani_Cat_PuzzleClear, 0.1f);
    SetupHeader();
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) ui->ForbidAllPlayerUIInput(false);
    ReportAchievements();
    // In the event case neither follow-up window is opened here. Otherwise a cat puzzle or an
    // empty reward leads to the bonds window, and a filled reward to the reward window.
    if (para && !para->IsOrvaneEvent)
        if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) {
            const bool noReward = !para->PuzzleFinishData || para->PuzzleFinishData->reward.empty();
            if (Category() == PuzzleCategory::CatPuzzle || noReward) ui->OpenIfPresent("ResultBondsWindow", para);
            else ui->OpenIfPresent("ResultRewardWindow", para);
        }
    if (SoundManager* s = SoundManager::Instance()) s->PlayBGM(BGM::Puzzle_Result, false);
}

void ResultBGWindow::SetupHeader() {
    isGetCoin = para && para->RewardCoin > 0;
    // Must be read before ShowCounts overwrites the label. It is compared below with the coins
    // before the reward to decide on the coin sound.
    const int templateCoins = numCoin ? std::atoi(numCoin->text.c_str()) : 0;
    DataManager* dm = DM();
    userData = dm && dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr;
    // An empty record stands in for a missing one, because ShowCounts reads userData without a
    // null check.
    if (!userData) userData = std::make_shared<UserInfo>();
    // The stored totals already include the reward, so it is subtracted to find the starting
    // point: 120 coins with a reward of 20 start at 100.
    heartBefore_ = userData->heart - (para ? para->RewardHeart : 0);
    coinBefore_ = userData->coin - (para ? para->RewardCoin : 0);
    starBefore_ = userData->star - (para ? para->RewardStar : 0);
    ShowCounts(0);
    SetupHeartTimer();
    if (templateCoins < coinBefore_)
        if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::GetCoin, false);
}

// Blends from the old counts at t 0 to the totals at t 1. Fractions are cut off: from 100 to 103
// at t 0.4 the gain of 1.2 shows as 101. userData must be set.
void ResultBGWindow::ShowCounts(float t) {
    const int heart = heartBefore_ + static_cast<int>(static_cast<float>(userData->heart - heartBefore_) * t);
    const int coin = coinBefore_ + static_cast<int>(static_cast<float>(userData->coin - coinBefore_) * t);
    const int star = starBefore_ + static_cast<int>(static_cast<float>(userData->star - starBefore_) * t);
    heartShown_ = heart;
    if (numHeart) numHeart->text = std::to_string(heart);
    if (numCoin) numCoin->text = Grouped(coin);
    if (numStar) numStar->text = Grouped(star);
}

void ResultBGWindow::SetupHeartTimer() {
    DataManager* dm = DM();
    const int interval = dm ? dm->IntervalRecoverHeart() : 0;
    const auto last = userData ? ServerTime::ParseServerDate(userData->last_heart_recover_date) : std::nullopt;
    m_RecoverHeartTime = last ? *last : DateUtils::DateTime{};
    // The interval is in seconds and is widened to 64 bits before the multiplication, as tick
    // counts soon outgrow an int.
    if (last) m_RecoverHeartTime.Ticks += static_cast<std::int64_t>(interval) * DateUtils::DateTime::TicksPerSecond;
    const int maxHeart = dm ? dm->MaxNumberHeart() : 5;
    if (!txtTimeHeart) return;
    // The countdown is shown only below the maximum, which is taken as 5 when there is no data
    // store.
    if (userData && userData->heart < maxHeart)
        txtTimeHeart->text = TimeText((m_RecoverHeartTime.Ticks - Now().Ticks) / DateUtils::DateTime::TicksPerSecond);
    else
        txtTimeHeart->text = TEXT_HEART_MAX;
}

void ResultBGWindow::OnOpenAniEnd() {
    WindowBase::OnOpenAniEnd();
    lerpValue = 0;
    // Starts the count from its first step again now that the window is fully open.
    countStep_ = 0;
    if (isGetCoin)
        if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::GetCoin, false);
    // The removal first keeps a repeated opening from registering the handler twice.
    Listen(false);
    Listen(true);
}

void ResultBGWindow::Listen(bool on) {
    if (on) EventManager::Instance()->AddListener(this, &ResultBGWindow::OnDataUpdate);
    else EventManager::Instance()->RemoveListener(this, &ResultBGWindow::OnDataUpdate);
}

void ResultBGWindow::Update() {
    if (!userData) return;
    if (countStep_ <= 5) {
        // 0 %, 20 %, ... 100 %: one step a frame.
        lerpValue = static_cast<float>(countStep_) * 0.2f;
        // The last step passes exactly 1 instead of 5 times 0.2, so rounding cannot leave a count
        // one short of its total.
        ShowCounts(countStep_ == 5 ? 1.0f : lerpValue);
        if (++countStep_ > 5) {
            // Releasing isBusy lets the heart clock run, from this same frame on if hearts are
            // below the maximum.
            isBusy = false;
            SetupHeartTimer();
        }
    }
    DataManager* dm = DM();
    const int maxHeart = dm ? dm->MaxNumberHeart() : 5;
    if (heartShown_ < maxHeart && !isBusy) UpdateHeartTimer();
}

void ResultBGWindow::UpdateHeartTimer() {
    const auto now = Now();
    // While time is left only the label changes; the code below runs once the recovery time has
    // been reached.
    if (m_RecoverHeartTime > now) {
        if (txtTimeHeart) txtTimeHeart->text = TimeText((m_RecoverHeartTime.Ticks - now.Ticks) / DateUtils::DateTime::TicksPerSecond);
        return;
    }
    if (txtTimeHeart) txtTimeHeart->text = engine::text::Format(TEXT_TIME, 0, 0);
    if (isBusy) return;
    DataManager* dm = DM();
    // Without a server there is nothing to ask; a server that has not yet moved the
    // recovery time on is asked again only after a pause.
    if (!dm || dm->IsUseLocalData()) return;
    // The pause is measured from the last answer, not from the last request, so a slow server does
    // not shorten it.
    if (engine::Time::realtimeSinceStartup() - lastRefreshAt_ < MIN_REFRESH_INTERVAL) return;
    isBusy = true;
    engine::Ref<ResultBGWindow> self(this);
    Connections().GetUserInfo(
        [self](std::shared_ptr<UserInfo> user, bool isError) {
            ResultBGWindow* w = self.get();
            // The new data is stored even if the window is gone by now; only the window's own
            // state needs the check that follows.
            if (!isError && user)
                if (DataManager* d = DM()) d->UpdateData<UserInfo>(ApiDefine::user_info, user);
            if (!w) return;
            // Released on an error as well, so a failed request can be repeated after the pause.
            w->isBusy = false;
            w->lastRefreshAt_ = engine::Time::realtimeSinceStartup();
        },
        true);
}

void ResultBGWindow::OnDataUpdate(const DataUpdateEventArgs& e) {
    if (e.Api != ApiDefine::user_info) return;
    DataManager* dm = DM();
    if (!dm || !dm->IsDataExist<UserInfo>()) return;
    userData = dm->GetData<UserInfo>();
    if (!userData) return;
    // Brings the compared value in line with the label, so Update stops the clock once the hearts
    // are full. Coins and stars are not redrawn here.
    heartShown_ = userData->heart;
    if (numHeart) numHeart->text = std::to_string(userData->heart);
    SetupHeartTimer();
}

void ResultBGWindow::ReportAchievements() {
    const int score = para ? para->Score : 0;
    const Achievements a = AchievementsFor(score, StageID(), Category() == PuzzleCategory::MainPuzzle);
    for (int s : a.scores) engine::Log::Info("Achivement ScoreClear " + std::to_string(s));
    for (int s : a.stages) engine::Log::Info("Achivement StageClear " + std::to_string(s));
}

void ResultBGWindow::OnDestroy() {
    // The listener is bound to this object, so it has to be removed before the object goes away.
    Listen(false);
    WindowBase::OnDestroy();
}
