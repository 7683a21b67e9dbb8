#pragma once
// The first page of a won play and the background of the others: hearts, coins and stars
// counting up to their new values, the heart timer, the result music and the achievements.
// It stays open until the scene changes.
#include "engine/ui/Text.h"
#include "game/framework/util/DateUtils.h"
#include "game/framework/ui/WindowBase.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Text;
}
class DataUpdateEventArgs;
class ToResultWindowPara;
class UserInfo;

class ResultBGWindow : public WindowBase {
public:
    static constexpr const char* TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";
    static constexpr const char* TEXT_TIME = "{0:D2}:{1:D2}";
    static constexpr const char* TEXT_HEART_MAX = "MAX";
    // The least time between two heart refreshes while the server has not yet moved the
    // recovery time on, so a late server is not asked on every frame.
    static constexpr float MIN_REFRESH_INTERVAL = 5;

    engine::Ref<engine::Text> numHeart;
    engine::Ref<engine::Text> txtTimeHeart;
    engine::Ref<engine::Text> numCoin;
    engine::Ref<engine::Text> numStar;
    DateUtils::DateTime m_RecoverHeartTime;
    float lerpValue = 1;
    std::shared_ptr<ToResultWindowPara> para;
    bool isBusy = false;
    bool isGetCoin = false;
    std::shared_ptr<UserInfo> userData;

    // The thresholds a play reports: scores of 250, 500 and 1000 it reached, and for a
    // main stage the stage marks 5, 30, 80 and 140 its id has reached.
    struct Achievements {
        std::vector<int> scores;
        std::vector<int> stages;
    };
    static Achievements AchievementsFor(int score, int stageID, bool isMainPuzzle);
    // "mm:ss" of a wait in seconds (the minutes and seconds parts of the span).
    static std::string TimeText(long long seconds);

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnOpenAniEnd() override;
    void OnDestroy() override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("numHeart", numHeart);
        v("txtTimeHeart", txtTimeHeart);
        v("numCoin", numCoin);
        v("numStar", numStar);
    }

private:
    void SetupHeader();
    void SetupHeartTimer();
    void UpdateHeartTimer();
    void ShowCounts(float t);
    void OnDataUpdate(const DataUpdateEventArgs& e);
    void ReportAchievements();
    void Listen(bool on);
    int heartBefore_ = 0, coinBefore_ = 0, starBefore_ = 0;
    int heartShown_ = 0;
    int countStep_ = 6;  // frames of the count-up done (0..5 show 0 % .. 100 %)
    double lastRefreshAt_ = -1000;
};
