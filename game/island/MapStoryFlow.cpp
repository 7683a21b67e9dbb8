/*
 * Runs a story on the island from its start to what follows its end. Start and PlayTestADV hand
 * the player two callbacks: map actions go to an executor, and the end passes through OnADVOver
 * into the AsyncADVOver coroutine, which for a first play reports the finish to the server.
 * AfterStoryFinish then picks the next step, and GetStoryReward shows its popups one by one before
 * running it. playCount_ ties the wait for the first page to one play. Request answers and their
 * follow-ups share an answered flag, so whichever comes first is acted on and the other is
 * dropped.
 */
#include "game/island/MapStoryFlow.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/vn/AdvEngine.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/RewardInfoData.h"
#include "game/data/requests/StoryFinishData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/TextAndPictWindow.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextAndPictWindowPara.h"
#include "game/framework/ui/params/ToStartAdventureWindowPara.h"
#include "game/framework/ui/params/ToTaskWindowPara.h"
#include "game/island/ADVManager.h"
#include "game/island/MapActionExecutor.h"
#include "game/island/RequestFollowUp.h"
#include "game/island/StorySound.h"
#include "game/meta/MapUIManager.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/data/requests/PuzzleFinish.h"

LUMORA_REGISTER(MapStoryFlow);

namespace {
// Null when no DataManager exists yet, so the callers here test the result before they use it.
DataManager* Data() { return DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr; }

// CatStatus 2: the cat is away on an adventure.
constexpr CatStatus kCatOnAdventure = static_cast<CatStatus>(2);

// One popup of the reward sequence.
struct Popup {
    std::string title, text;
    std::vector<ObjData> objects;
    // Copied from is_character. It puts the entry in the second pass and, if there are objects,
    // selects the picture window.
    bool isCat = false;
};

}  // namespace

MapStoryFlow* MapStoryFlow::Find() {
    // The island's scene has more than one object by the driver's name; the flow is the one
    // that carries this component.
    return engine::FindObjectOfType<MapStoryFlow>();
}

// A player found in the scene is kept in adv, so the search is repeated only while none is there.
// Callers must still expect null.
ADVManager* MapStoryFlow::Adv() {
    if (!adv) adv = engine::FindObjectOfType<ADVManager>();
    return adv.get();
}

// --- starting ------------------------------------------------------------------------------

void MapStoryFlow::PlayADV(int storyID) { Start(storyID, true); }

// The false travels through the player and comes back in ADVOverParam; AsyncADVOver then stops
// before the finish request, so a replay brings no rewards.
void MapStoryFlow::ReplayADV(int storyID) { Start(storyID, false); }

void MapStoryFlow::Start(int storyID, bool isFirstPlay) {
    std::string name;
    int category = 0;
    // Fills name and category from the id. The category comes back at the end of the story and
    // decides there which step follows.
    ADVManager::StoryIDToStartPara(storyID, name, category);
    engine::Log::Info(engine::text::Format("PlayADV >> storyID'{0}', episode_obj'{1}'\n", storyID, name));
    if (MapUIManager* ui = MapUIManager::Instance()) ui->ShowLoadingIcon(true);
    ADVManager* player = Adv();
    if (!player) {
        engine::Log::Error("MapStoryFlow : no story player on the island");
        if (MapUIManager* ui = MapUIManager::Instance()) ui->ShowLoadingIcon(false);
        return;
    }
    // The player keeps the callbacks beyond this call, so they hold a Ref and test it instead of
    // using a bare this.
    engine::Ref<MapStoryFlow> self(this);
    // The number must be taken before PlayADV, because the end may be reported inside that call.
    // If the count was 4, play is 5; an immediate end makes the count 6, and the check below then
    // starts no wait.
    const int play = ++playCount_;
    player->PlayADV(
        storyID, name, category,
        [self](ADVParam p) {
            if (self) self->OnADVCall(p);
        },
        [self](ADVOverParam p) {
            if (self) self->OnADVOver(p);
        },
        isFirstPlay);
    // The story may already have ended inside PlayADV (no scenario).
    if (play == playCount_) StartCoroutine(HideLoadingIconOnFirstPage(play));
}

// Looks at the player's state once per frame. The wait ends by itself when its play number is
// outdated: a wait for play 5 stops as soon as OnADVOver or another Start has moved the count to
// 6.
engine::Routine MapStoryFlow::HideLoadingIconOnFirstPage(int play) {
    using State = engine::vn::AdvEngine::State;
    auto shows = [](const engine::vn::AdvEngine* e) {
        if (!e) return false;
        const State s = e->state();
        // An ending story hides the icon in OnADVOver.
        return s == State::Text || s == State::Selection || s == State::Custom;
    };
    while (play == playCount_) {
        ADVManager* player = Adv();
        if (!player) co_return;
        if (shows(player->Engine())) {
            if (MapUIManager* ui = MapUIManager::Instance()) ui->ShowLoadingIcon(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Plays by scenario name, with -1 for both id and category. It shows no loading icon and takes no
// play number, so no first-page wait is started either.
void MapStoryFlow::PlayTestADV(const std::string& storyName) {
    ADVManager* player = Adv();
    if (!player) return;
    engine::Ref<MapStoryFlow> self(this);
    player->PlayADV(
        -1, storyName, -1,
        [self](ADVParam p) {
            if (self) self->OnADVCall(p);
        },
        [self](ADVOverParam p) {
            if (self) self->OnADVOver(p);
        },
        true);
}

void MapStoryFlow::OnADVCall(const ADVParam& para) {
    MapActionExecutor executor(cameraController, mapObjManager, charaManager);
    executor.OnADVCall(para);
    if (MapUIManager* ui = MapUIManager::Instance()) ui->ShowLoadingIcon(false);
}

// --- the end of a story ----------------------------------------------------------------------

void MapStoryFlow::OnADVOver(const ADVOverParam& para) {
    // Outdates the running first-page wait before the icon is touched, so that wait cannot act on
    // the icon of the next story.
    ++playCount_;
    // A story that never started (no scenario) also ends here: the loading icon goes.
    if (MapUIManager* ui = MapUIManager::Instance()) ui->ShowLoadingIcon(false);
    StartCoroutine(AsyncADVOver(para));
}

// Takes para by value: the coroutine goes on after its first co_await, when the reference
// OnADVOver was given may no longer be valid.
engine::Routine MapStoryFlow::AsyncADVOver(ADVOverParam para) {
    // Done before the first wait and before any early exit, so every kind of ending clears the
    // stored id, replays and the opening story included.
    LocalData::SetInterruptedStoryID(0);
    auto unload = engine::Resources::UnloadUnusedAssets();
    co_await unload;
    StorySound::PlayMapMusic(true);
    if (para.StoryId == 0 && onOpeningStoryEnd) {
        // Moved out and cleared before the call, so the callback runs once and may itself set a
        // new onOpeningStoryEnd without having it wiped afterwards.
        NoParameterDel cb = std::move(onOpeningStoryEnd);
        onOpeningStoryEnd = nullptr;
        cb();
        co_return;
    }
    DataManager* dm = Data();
    if (!dm || dm->IsUseLocalData()) co_return;
    // Only a first play with a positive id is reported to the server. An opening story without a
    // callback also stops here, since its id is 0.
    if (para.StoryId <= 0 || !para.IsFirstPlay) co_return;
    engine::Ref<MapStoryFlow> self(this);
    // A failed package may hand nothing back at all: once the request layer is idle
    // without an answer, the island goes on as after an error answer.
    auto answered = std::make_shared<bool>(false);
    Connections().RequestStoryFinish(para.StoryId, [self, para, answered](ReceiveList<StoryFinishData> list, bool isError) {
        // The follow-up below may already have given up on this request; a late answer must not
        // start the next step a second time.
        if (*answered) return;
        *answered = true;
        if (!self) return;
        std::vector<std::shared_ptr<StoryFinishData>> rewards;
        // A missing list becomes an empty one. Without an error, GetStoryReward then goes straight
        // to the next step.
        if (list) rewards.assign(list->begin(), list->end());
        self->AfterStoryFinish(para, rewards, isError);
    });
    // Covers a request that ends without calling back. It passes isError as true, so the next step
    // runs without popups.
    StartCoroutine(RequestFollowUp::Then(answered, [self, para, answered](bool ok) {
        if (ok || *answered) return;
        *answered = true;
        if (self) self->AfterStoryFinish(para, {}, true);
    }));
}

// Chooses the next step first, then decides whether popups come before it. Category 3 goes on to
// "EventReward". Category 1 goes on to "Tutorial" for story 1 while the tutorial stands at
// StoryFinish, and otherwise to the task window. Other categories end here, with neither popups
// nor a next step.
void MapStoryFlow::AfterStoryFinish(const ADVOverParam& para,
                                    const std::vector<std::shared_ptr<StoryFinishData>>& rewards, bool isError) {
    NoParameterDel next;
    engine::Ref<MapStoryFlow> self(this);
    if (para.Category == 3) {
        next = [self] {
            if (self) self->BeginChain("EventReward");
        };
    } else if (para.Category == 1) {
        DataManager* dm = Data();
        if (para.StoryId == 1 && dm && dm->IsFirstTutorial() == KindTutorial::StoryFinish) {
            next = [self] {
                if (self) self->BeginChain("Tutorial");
            };
        } else {
            next = [] {
                if (MapUIManager* ui = MapUIManager::Instance())
                    ui->Open("MapTaskWindow", std::make_shared<ToTaskWindowPara>(true));
            };
        }
    } else {
        return;
    }
    // The request layer has shown its dialog for a failed answer; the island goes on with
    // the step that would have followed the popups instead of standing still.
    if (isError) {
        engine::Log::Warning("MapStoryFlow : story_finish failed, the island goes on without popups");
        next();
        return;
    }
    GetStoryReward(rewards, next);
}

// --- reward popups ------------------------------------------------------------------------------

std::string MapStoryFlow::RewardText(const std::string& comment, const std::vector<ObjData>& objects) {
    // With the comment "Thanks" and one object named Fish of value 3, the result is "Thanks", a
    // line break and "Fish × 3". Without objects it is the comment alone.
    std::string text = comment;
    for (const ObjData& o : objects) {
        const std::string name = ObjData::ObjNameFromObjData(o);
        if (o.Kind() == ObjKind::KIND_COLLECTION) text += engine::text::Format("\n{0}", name);
        else text += engine::text::Format("\n{0} × {1}", name, o.obj_value);
    }
    return text;
}

void MapStoryFlow::OpenPlainText(const std::string& title, const std::string& text, NoParameterDel onCloseEnd) {
    MapUIManager* ui = MapUIManager::Instance();
    // The window gets a copy of the close-end, so the local one can still be called if nothing
    // opens. The caller's chain therefore goes on in both cases.
    if (!ui || !ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(title, text, TextWindowType::ButtonOK, NoParameterDel(onCloseEnd))))
        if (onCloseEnd) onCloseEnd();
}

void MapStoryFlow::GetStoryReward(const std::vector<std::shared_ptr<StoryFinishData>>& rewards,
                                  NoParameterDel callback) {
    // Every entry is shown: first the reward popups in answer order, then the cat popups.
    auto popups = std::make_shared<std::vector<Popup>>();
    // Pass 0 takes the entries with is_character false, pass 1 those with true. An answer of
    // reward A, cat B, reward C is shown as A, C, B. Null entries are skipped in both passes.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& r : rewards) {
            if (!r || r->is_character != (pass == 1)) continue;
            Popup p;
            p.title = r->title;
            p.isCat = r->is_character;
            // The cat's window gets its first object as a picture, so only the other popups list
            // their objects in the text.
            p.text = p.isCat ? r->comment : RewardText(r->comment, r->reward_list);
            p.objects = r->reward_list;
            popups->push_back(std::move(p));
        }
    if (popups->empty()) {
        if (callback) callback();
        return;
    }
    engine::Ref<MapStoryFlow> self(this);
    // Each popup's close-end holds the chain; the chain itself holds no one.
    auto step = std::make_shared<std::function<void(size_t)>>();
    // A strong pointer captured here would make the function own itself and never be freed. The
    // local step keeps it alive for the first call; after that the pending close-end does.
    std::weak_ptr<std::function<void(size_t)>> weakStep = step;
    *step = [self, popups, callback, weakStep](size_t i) {
        // With two popups the calls come with i = 0, 1 and 2, and the last one runs the callback.
        // If the flow is gone, the remaining popups are dropped but the callback still runs.
        if (!self || i >= popups->size()) {
            if (callback) callback();
            return;
        }
        const Popup& p = (*popups)[i];
        // Locked while the function is running, so the close-end built next owns the chain until
        // its popup closes.
        auto strong = weakStep.lock();
        NoParameterDel next = [strong, i] {
            if (strong && *strong) (*strong)(i + 1);
        };
        MapUIManager* ui = MapUIManager::Instance();
        if (p.objects.empty()) {
            // Neither popup can show an entry without objects: its text stands alone.
            self->OpenPlainText(p.title, p.text, next);
        } else if (p.isCat) {
            auto para = std::make_shared<ToTextAndPictWindowPara>(p.title, p.text, std::make_shared<ObjData>(p.objects[0]),
                                                                 TextWindowType::ButtonOK, next);
            // Without a window there is no close event, so the chain is moved on by hand.
            if (!ui || !ui->Open<TextAndPictWindow>(para)) next();
        } else if (self->openGetPresentPopup) {
            // This popup must call next when it closes; nothing else here moves the chain on.
            self->openGetPresentPopup(p.title, p.text, p.objects, next);
        } else {
            self->OpenPlainText(p.title, p.text, next);
        }
    };
    (*step)(0);
}

// --- other chain steps ---------------------------------------------------------------------------

NoParameterDel MapStoryFlow::SetPlayCharaStory(int catID) {
    DataManager* dm = Data();
    if (!dm || !dm->IsListExist<MasterCharacter>()) return nullptr;
    auto cat = dm->GetDataFromList<MasterCharacter>([catID](const MasterCharacter& m) { return m.id == catID; });
    if (!cat || cat->story_id == 0) return nullptr;
    engine::Ref<MapStoryFlow> self(this);
    const int story = cat->story_id;
    return [self, story] {
        if (self) self->PlayADV(story);
    };
}

// Shows the present popup of the opening chain and then begins "CatAdventure". An error, an empty
// list and a request without an answer lead to the same step at once, so presents never hold up
// the chain.
void MapStoryFlow::GetPresentListFromServer() {
    engine::Ref<MapStoryFlow> self(this);
    auto answered = std::make_shared<bool>(false);
    Connections().GetPresentPopupInfo([self, answered](ReceiveList<RewardInfoData> list, bool isError) {
        if (*answered) return;
        *answered = true;
        if (!self) return;
        if (!list || isError) {
            // Mended: the chain goes on to its next step instead of stopping here.
            engine::Log::Warning("MapStoryFlow : present_popup_info failed, the chain goes on");
            self->BeginChain("CatAdventure");
            return;
        }
        if (list->empty()) {
            self->BeginChain("CatAdventure");
            return;
        }
        // Asked only when the list has entries; its result is not awaited before the popup.
        Connections().GetUserInfoAndPresentCount();
        const auto& first = list->front();
        NoParameterDel next = [self] {
            if (self) self->BeginChain("CatAdventure");
        };
        // Only the front entry is shown. If it is null, title and text stay empty and a plain
        // window still opens, whose close moves the chain on.
        const std::string text = first ? RewardText(first->comment, first->reward_list) : std::string();
        const std::string title = first ? first->title : std::string();
        if (first && !first->reward_list.empty() && self->openGetPresentPopup)
            self->openGetPresentPopup(title, text, first->reward_list, next);
        else
            self->OpenPlainText(title, text, next);
    });
    StartCoroutine(RequestFollowUp::Then(answered, [self, answered](bool ok) {
        if (ok || *answered) return;
        *answered = true;
        engine::Log::Warning("MapStoryFlow : present_popup_info brought nothing, the chain goes on");
        if (self) self->BeginChain("CatAdventure");
    }));
}

// Opens the start-adventure window for the cat in the puzzle's finish data and begins no further
// step itself. When no cat is leaving, it passes straight on to "News".
void MapStoryFlow::ShowGoAdventure() {
    DataManager* dm = Data();
    auto ptm = dm ? dm->PtMData() : nullptr;
    if (ptm && ptm->IsGoAdventure()) {
        const auto& chara = ptm->FinishData->chara;
        if (MapUIManager* ui = MapUIManager::Instance())
            ui->Open("MapStartAdventureWindow", std::make_shared<ToStartAdventureWindowPara>(
                                                    chara->chara_id, chara->release_end_date, kCatOnAdventure, false));
        return;
    }
    engine::Log::Error("Cat don't go Adventure!");
    BeginChain("News");
}

void MapStoryFlow::BeginChain(const std::string& step) {
    // beginChainAt is wired from outside. While it is unset the step is only logged, and the chain
    // goes no further.
    if (beginChainAt) beginChainAt(step);
    else engine::Log::Warning("MapStoryFlow : no opening chain to begin at " + step);
}
