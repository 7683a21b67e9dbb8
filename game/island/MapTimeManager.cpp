/*
 * Watches the server time for two moments, the end of a cat's adventure and the next change of the
 * cat list, and fetches what is due once the screen allows it. Update drives it: waiting reward
 * messages come first, then the reward fetch, then the list fetch, and last the comparison that
 * raises the flags for a later pass. The answers store the new cats and recompute both times.
 * isBusy holds Update back during a request or display, countFail during the wait for a retry, and
 * showing_ keeps a cat-list answer from releasing the clock under an open message.
 */
#include "game/island/MapTimeManager.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/ObjData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/TextAndPictWindow.h"
#include "game/framework/ui/ToTextAndPictWindowPara.h"
#include "game/island/CharacterList.h"
#include "game/island/RequestFollowUp.h"
#include "game/meta/MapUIManager.h"

#include <algorithm>
#include <array>

LUMORA_REGISTER(MapTimeManager);

namespace {

constexpr int kStatusAdventure = 2;  // CatStatus Adventure: away until release_end

bool IsLocal() {
    DataManager* dm = DataManager::Instance();
    return dm && dm->IsUseLocalData();
}

// Windows that leave the map in view: the cat list may be fetched while they are open.
constexpr std::array<std::string_view, 4> kUpdateWindows = {"MapMainWindow", "MapTaskWindow", "MapCatInfoWindow",
                                                            "MapCatDetailWindow"};

}  // namespace

// The title is static and stays empty until the first Awake, which therefore has to come before
// any reward message.
void MapTimeManager::Awake() { TITLE_IN_CHARA_REWARD = engine::text::Localization::Get("アイテム発見"); }

void MapTimeManager::OnDestroy() {
    // Clears the shared reference only if it still points here, so destroying an old clock leaves
    // a newer one in place.
    if (Instance.get() == this) Instance.Reset();
}

void MapTimeManager::Init() {
    auto cats = StoredCats();
    // Without stored cats the clock is not published as Instance, and isBusy keeps its initial
    // true, so Update stays idle.
    if (!cats) return;
    Instance = this;
    isBusy = true;
    isReturn = false;
    isUpdate = false;
    countFail = 0;
    Update_ReturnTime(*cats);
    Update_UpdateTime(*cats);
}

void MapTimeManager::Update_AllTimeData() {
    isBusy = true;
    auto cats = StoredCats();
    if (!cats) return;
    isReturn = false;
    isUpdate = false;
    countFail = 0;
    Update_ReturnTime(*cats);
    Update_UpdateTime(*cats);
    isBusy = false;
}

// Looks only at cats that are away, and skips a cat whose date cannot be parsed. With ends at
// 14:00 and 12:00 and a clock at 13:00, NextReturnTime becomes 12:00 and isReturn true.
void MapTimeManager::Update_ReturnTime(const std::vector<std::shared_ptr<CharacterList>>& cats) {
    NextReturnTime = nullTime;
    for (const auto& cat : cats) {
        if (!cat || cat->status != kStatusAdventure) continue;
        auto end = ServerTime::ParseServerDate(cat->release_end);
        if (!end) continue;
        // The nullTime test lets the first date in; after that only an earlier one replaces it.
        if (NextReturnTime == nullTime || *end < NextReturnTime) NextReturnTime = *end;
    }
    // Strictly earlier: a time equal to now is not due yet here, but the comparison at the end of
    // Update uses <= and raises the flag.
    isReturn = NextReturnTime != nullTime && NextReturnTime < Now();
}

void MapTimeManager::Update_UpdateTime(const std::vector<std::shared_ptr<CharacterList>>& cats) {
    // A clock without a schedule change (nullTime) names no time; it must not read as
    // long past.
    NextUpdateTime = nullTime;
    DataManager* dm = DataManager::Instance();
    if (dm && dm->IsDataExist<ServerTime>())
        if (auto clock = dm->GetData<ServerTime>()) NextUpdateTime = clock->NextUpdateTime();
    // Cats of every status count here, unlike in Update_ReturnTime. A schedule change at 18:00 and
    // an appear_end at 15:00 give 15:00.
    for (const auto& cat : cats) {
        if (!cat || cat->appear_end.empty()) continue;
        auto appear = ServerTime::ParseServerDate(cat->appear_end);
        if (!appear) continue;
        if (NextUpdateTime == nullTime || *appear < NextUpdateTime) NextUpdateTime = *appear;
    }
    isUpdate = NextUpdateTime != nullTime && NextUpdateTime < Now();
}

std::shared_ptr<std::vector<std::shared_ptr<CharacterList>>> MapTimeManager::StoredCats() {
    DataManager* dm = DataManager::Instance();
    std::shared_ptr<std::vector<std::shared_ptr<CharacterList>>> cats;
    if (dm && dm->IsListExist<CharacterList>()) cats = dm->GetDataList<CharacterList>();
    // An empty list counts as a missing one, so callers need only the null test.
    if (!cats || cats->empty()) {
        engine::Log::Error("No Chara Date!!");
        return nullptr;
    }
    return cats;
}

MapTimeManager::DateTime MapTimeManager::Now() {
    DataManager* dm = DataManager::Instance();
    if (dm && dm->IsDataExist<ServerTime>())
        if (auto clock = dm->GetData<ServerTime>()) return clock->CulculatedNow();
    return nullTime;
}

// Neither update reads what the other writes, so updateFirst sets only their order.
void MapTimeManager::Recompute(const std::vector<std::shared_ptr<CharacterList>>& cats, bool updateFirst) {
    if (updateFirst) {
        Update_UpdateTime(cats);
        Update_ReturnTime(cats);
    } else {
        Update_ReturnTime(cats);
        Update_UpdateTime(cats);
    }
}

// --- the watch -------------------------------------------------------------------------------

MapTimeManager::TimeUpdateState MapTimeManager::CheckState() const {
    MapUIManager* ui = MapUIManager::Instance();
    std::vector<WindowBase*> open = ui ? ui->NowOpenWindows() : std::vector<WindowBase*>{};
    if (open.empty()) {
        engine::Log::Error("No Open Window!");
        return TimeUpdateState::None;
    }
    // ui cannot be null here: without it the window list is empty and the function has already
    // returned.
    const bool story = ui->IsStoryPlay();
    // Goes by the number of windows, not by the name of the one that is open. MapMainWindow with
    // MapTaskWindow on top gives CanDoUpdate; one more window outside kUpdateWindows turns that
    // into CantDo, as does a running story.
    if (open.size() == 1 && !story) return TimeUpdateState::CanDoReturn;
    if (story) return TimeUpdateState::CantDo;
    for (WindowBase* w : open) {
        const std::string name = w->WindowName();
        if (std::find(kUpdateWindows.begin(), kUpdateWindows.end(), name) == kUpdateWindows.end())
            return TimeUpdateState::CantDo;
    }
    return TimeUpdateState::CanDoUpdate;
}

void MapTimeManager::Update() {
    // After a failed fetch only the retry coroutine may act; without the countFail test Update
    // would fetch again on its next pass and skip the delay.
    if (isBusy || countFail != 0) return;
    // Holds rewards that were fetched while other windows were open. They are shown as soon as a
    // single window is left.
    if (!rewards.empty()) {
        if (CheckState() == TimeUpdateState::CanDoReturn) {
            ShowCharaReward(nullptr);
            return;
        }
    }
    if (isReturn) {
        const TimeUpdateState state = CheckState();
        if (state == TimeUpdateState::CanDoReturn || state == TimeUpdateState::CanDoUpdate) GetCharaReward(nullptr);
        // Returns even when the screen forbids the fetch, so a due return keeps the list fetch
        // waiting behind it.
        return;
    }
    if (isUpdate) {
        const TimeUpdateState state = CheckState();
        if (state == TimeUpdateState::CanDoReturn || state == TimeUpdateState::CanDoUpdate) {
            Update_UserCharacter();
            // With local data Update_UserCharacter starts nothing and leaves isBusy false; the
            // pass then goes on to compare the times.
            if (isBusy) return;
        }
    }
    const DateTime now = Now();
    // Only raises the flags. They are acted on in a later pass, once CheckState agrees.
    if (NextReturnTime != nullTime && !isReturn && NextReturnTime <= now) isReturn = true;
    if (NextUpdateTime != nullTime && !isUpdate && NextUpdateTime <= now) isUpdate = true;
}

// --- rewards ---------------------------------------------------------------------------------

std::string MapTimeManager::RewardText(const RewardInfoData& reward) {
    std::string text = reward.comment;
    // Must come before front(), which needs a list that is not empty.
    if (reward.reward_list.empty()) return text;
    const ObjData& item = reward.reward_list.front();
    const std::string name = ObjData::ObjNameFromObjData(item);
    if (item.Kind() == ObjKind::KIND_COLLECTION) return text + "\n" + name;
    return text + engine::text::Format(TEXT_IN_CHARA_REWARD, name, item.obj_value);
}

// One request with two answers: the reward list, then the cat list. The first fills rewards and
// may open the messages; the second stores the cats, recomputes the times and releases the clock
// unless messages are showing.
void MapTimeManager::GetCharaReward(NoParameterDel callback) {
    if (IsLocal()) {
        // Nothing to fetch offline; the caller's flow must still go on.
        if (callback) callback();
        return;
    }
    isBusy = true;
    engine::Ref<MapTimeManager> self(this);
    auto listDone = std::make_shared<bool>(false);
    Connections().GetPresentCharaReward(
        [self, callback](ReceiveList<RewardInfoData> list, bool isError) {
            MapTimeManager* m = self.get();
            if (!m) return;
            if (isError) engine::Log::Error("!!!");
            if (!list) engine::Log::Error("???");
            if (isError || !list || list->empty()) {
                // An empty list counts as a failure too. The first failure waits 60 seconds, the
                // second in a row 120.
                ++m->countFail;
                m->StartCoroutine(m->ChallengeOnFail());
            } else {
                m->countFail = 0;
                // Added at the end, so messages still waiting from an earlier fetch keep their
                // place.
                for (auto& r : *list)
                    if (r) m->rewards.push_back(r);
                if (m->CheckState() == TimeUpdateState::CanDoReturn) {
                    m->ShowCharaReward(callback);
                    // ShowCharaReward now owns the callback and runs it after the last message;
                    // falling through would run it twice. When the screen does not allow messages,
                    // the callback runs below and Update shows them later.
                    return;
                }
            }
            if (callback) callback();
        },
        [self, listDone](ReceiveList<CharacterList> list, bool isError) {
            *listDone = true;
            MapTimeManager* m = self.get();
            if (!isError && list) {
                DataManager::List<CharacterList> rows;
                for (auto& c : *list)
                    if (c) rows.push_back(c);
                // The store is updated even if this clock is gone by now; only the recomputing
                // needs the clock.
                DataManager::Instance()->UpdateDataList<CharacterList>(ApiDefine::character_list, rows);
                if (m && !rows.empty()) m->Recompute(rows, false);
            }
            if (m && !m->showing_) m->isBusy = false;
        });
    // A package that fails before its answers are handed out releases the clock too.
    StartCoroutine(RequestFollowUp::Then(listDone, [self](bool answered) {
        if (MapTimeManager* m = self.get(); m && !answered && !m->showing_) m->isBusy = false;
    }));
}

engine::Routine MapTimeManager::ChallengeOnFail() {
    if (countFail == 0) co_return;
    co_await engine::WaitForSeconds(RetryDelay(countFail));
    // No callback is passed, because the failed fetch has already run its own.
    GetCharaReward(nullptr);
}

// Shows one message per call and is called again when that window has closed. Three rewards take
// four calls: the last finds the list empty, ends the display and refreshes the present count
// before the callback runs.
void MapTimeManager::ShowCharaReward(NoParameterDel callback) {
    if (!rewards.empty()) {
        isBusy = true;
        showing_ = true;
        std::shared_ptr<RewardInfoData> first = rewards.front();
        // Removed before the window opens, so the call made on closing finds the next reward. The
        // shared pointer first keeps this one alive.
        rewards.erase(rewards.begin());
        std::shared_ptr<ObjData> item =
            first->reward_list.empty() ? nullptr : std::make_shared<ObjData>(first->reward_list.front());
        auto para = std::make_shared<ToTextAndPictWindowPara>(TITLE_IN_CHARA_REWARD, RewardText(*first), item,
                                                              TextWindowType::ButtonOK, NoParameterDel{});
        engine::Ref<MapTimeManager> self(this);
        para->OnCloseAniEnd = [self, callback] {
            if (MapTimeManager* m = self.get()) m->ShowCharaReward(callback);
        };
        MapUIManager* ui = MapUIManager::Instance();
        if (!ui || !ui->Open<TextAndPictWindow>(para)) {
            // No window to show it in: drop the rest of the line-up rather than wait forever.
            engine::Log::Error("MapTimeManager: the reward message could not open");
            rewards.clear();
            // The list is empty now, so this call takes the closing path below, which clears
            // showing_ and still runs the callback.
            ShowCharaReward(callback);
        }
        return;
    }
    showing_ = false;
    if (IsLocal()) {
        isBusy = false;
        if (callback) callback();
        return;
    }
    isBusy = true;
    RefreshPresentCount(std::move(callback));
}

// The answer only sets the flag; the follow-up does the rest. Success and failure thus share one
// path, and its bool is ignored.
void MapTimeManager::RefreshPresentCount(NoParameterDel callback) {
    auto answered = std::make_shared<bool>(false);
    Connections().GetPresentCount([answered] { *answered = true; });
    engine::Ref<MapTimeManager> self(this);
    StartCoroutine(RequestFollowUp::Then(answered, [self, callback](bool) {
        if (MapTimeManager* m = self.get()) m->isBusy = false;
        if (callback) callback();
    }));
}

// Fetches the cat list alone, without rewards. isBusy is released by the answer, or by the
// follow-up when none arrived.
void MapTimeManager::Update_UserCharacter() {
    if (IsLocal()) return;
    isBusy = true;
    engine::Ref<MapTimeManager> self(this);
    auto answered = std::make_shared<bool>(false);
    Connections().GetUserCharacter([self, answered](ReceiveList<CharacterList> list, bool isError) {
        *answered = true;
        MapTimeManager* m = self.get();
        if (!isError && list) {
            DataManager::List<CharacterList> rows;
            for (auto& c : *list)
                if (c) rows.push_back(c);
            DataManager::Instance()->UpdateDataList<CharacterList>(ApiDefine::character_list, rows);
            if (m && !rows.empty()) m->Recompute(rows, true);
        }
        if (m) m->isBusy = false;
    });
    StartCoroutine(RequestFollowUp::Then(answered, [self](bool answeredNow) {
        if (MapTimeManager* m = self.get(); m && !answeredNow) m->isBusy = false;
    }));
}

void MapTimeManager::CheckCharaReward() {
    auto endChain = [] {
        if (MapUIManager* ui = MapUIManager::Instance()) ui->MethodOnOpenMap(MapUIManager::MethodsOnMap::Max);
    };
    if (isReturn || isUpdate) {
        // Serves isUpdate as well, since the reward request also brings a new cat list.
        GetCharaReward(endChain);
        return;
    }
    if (IsLocal()) return;
    isBusy = true;
    RefreshPresentCount(endChain);
}
