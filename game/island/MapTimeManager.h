#pragma once
// The island's clock for the cats' moments: when the next adventure ends (rewards are
// due) and when the cat list is next due (a cat's appearance or the server's schedule
// change). Dates are server dates, measured against the server clock.
//
// The requests that change cats recompute it through Update_AllTimeData on the running
// clock (Instance); outside the island there is none and nothing is recomputed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/framework/boot/Delegates.h"
#include "game/data/net/ServerTime.h"
#include "game/data/requests/RewardInfoData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CharacterList;

class MapTimeManager : public engine::Behaviour {
public:
    using DateTime = ServerTime::DateTime;

    enum class TimeUpdateState : int { None = 0, CanDoReturn = 1, CanDoUpdate = 2, CantDo = 3 };

    bool isReturn = false;  // an adventure has ended: rewards are due
    bool isUpdate = false;  // an appearance or the schedule change has passed: the cat list is due
    bool isBusy = true;     // a request or display runs, or the clock is not started
    int countFail = 0;      // reward fetches in a row that brought nothing
    // The running clock: set by Init, absent once its object is destroyed.
    static inline engine::Ref<MapTimeManager> Instance;
    DateTime NextUpdateTime{};  // nullTime: none
    DateTime NextReturnTime{};  // nullTime: none
    std::vector<std::shared_ptr<RewardInfoData>> rewards;

    static constexpr DateTime nullTime{};
    static constexpr std::string_view TIME_FORMAT = ServerTime::TIME_FORMAT;
    static inline std::string TITLE_IN_CHARA_REWARD;
    static constexpr std::string_view TEXT_IN_CHARA_REWARD = "\n{0} × {1}";

    void Awake() override;
    void OnDestroy() override;
    // The watch; the island's driver also steps it, so it may run twice a frame: every
    // fetch or display it starts sets isBusy first.
    void Update() override;

    // Once, from the island's driver: takes the clock over and computes both times; the
    // clock stays busy until the opening chain or Update_AllTimeData releases it.
    void Init();
    // After a stored cat list: clears the due flags and the failure count, recomputes
    // both times and releases the clock. With no cats it logs and stays busy.
    void Update_AllTimeData();

    // The opening chain's cat-reward step: fetches the rewards when cats are due, else
    // refreshes the present count; the chain ends afterwards.
    void CheckCharaReward();

    // What the screen allows: rewards shown only over the map's main window alone, fetches
    // also over the few windows that leave the map in view.
    TimeUpdateState CheckState() const;
    // One reward message's text: the comment and the first reward's name (and count,
    // except for a collection item).
    static std::string RewardText(const RewardInfoData& reward);
    // Seconds before the retry after countFail fetches in a row brought nothing.
    static float RetryDelay(int countFail) { return 60.0f * static_cast<float>(countFail); }

    // The earliest release_end of the cats on an adventure.
    void Update_ReturnTime(const std::vector<std::shared_ptr<CharacterList>>& cats);
    // The earliest of the server's schedule change and every appear_end.
    void Update_UpdateTime(const std::vector<std::shared_ptr<CharacterList>>& cats);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("isReturn", isReturn);
        v("isUpdate", isUpdate);
        v("isBusy", isBusy);
        v("countFail", countFail);
    }

private:
    void GetCharaReward(NoParameterDel callback);
    engine::Routine ChallengeOnFail();
    void ShowCharaReward(NoParameterDel callback);
    void Update_UserCharacter();
    // The present count; the clock is released once the answer is in (or the request
    // failed) and then callback runs.
    void RefreshPresentCount(NoParameterDel callback);
    void Recompute(const std::vector<std::shared_ptr<CharacterList>>& cats, bool updateFirst);

    // The stored cat list when it holds any cat; else logs "No Chara Date!!" and null.
    static std::shared_ptr<std::vector<std::shared_ptr<CharacterList>>> StoredCats();
    static DateTime Now();
    bool showing_ = false;  // reward messages are on screen
};
