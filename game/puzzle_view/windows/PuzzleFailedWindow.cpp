/*
 * Shows what was missed in a failed play and offers a paid continue. Opening fills in the targets,
 * price and presents; the player then continues or gives up, and both ways end in CloseWindow. The
 * real exit is taken in OnCloseAniEnd, which reads isEventMode_ and isContinue to choose between
 * the scene change, the resume callback and the stage window. A continue is answered locally or by
 * the server, and both answers pass through OnContinueAnswer. In event mode the window shows a
 * score result in place of the offer.
 */
#include "game/puzzle_view/windows/PuzzleFailedWindow.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/master/MasterItem.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/PuzzleContinue.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/data/requests/StageList.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataUpdateEventArgs.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/framework/ui/params/ToHardStageWindowPara.h"
#include "game/framework/ui/params/ToPuzzleFailedWindowPara.h"
#include "game/framework/ui/params/ToStageWindowPara.h"
#include "game/puzzle/turn/PuzzleCatAni.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/hud/LeftTargetItem.h"
#include "game/puzzle_view/hud/MissionTargetItem.h"
#include "game/puzzle_view/hud/StageScoreMenuItem.h"
#include "game/puzzle_view/windows/PaymentExchangeBuyText.h"
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"

LUMORA_REGISTER(PuzzleFailedWindow);

using namespace puzzle_windows;

// Translated where shown: templates are built before the text tables are read.
PuzzleFailedWindow::PuzzleFailedWindow() : TEXT_ADD_VALUE_TURN("手数+{0}"), TEXT_ADD_VALUE_TIME("時間+{0}秒") {}

void PuzzleFailedWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    para = std::dynamic_pointer_cast<ToPuzzleFailedWindowPara>(p);
    auto m = MtP();
    const int extra = m ? m->ContinueAddValue : 0;
    // Cat puzzles are played against time, so the continue adds seconds and uses icon 1; other
    // categories add moves and use icon 0.
    const bool isTime = Category() == PuzzleCategory::CatPuzzle;
    if (addValue) addValue->text = engine::text::Format(L(isTime ? TEXT_ADD_VALUE_TIME : TEXT_ADD_VALUE_TURN), extra);
    if (IconAddValue && pictIconMissions.size() > (isTime ? 1u : 0u)) IconAddValue->sprite = pictIconMissions[isTime ? 1 : 0];
    PuzzleCatAni::Play(PuzzleCatAni::Ani_Cat_Sad, 0);
    // A continue that adds no moves or seconds would end the play again at once (a start
    // without an offer, such as the tester's direct start): it is not offered.
    continueCoin = m && extra > 0 ? m->ContinueCoin : -1;
    if (m && extra <= 0 && m->ContinueCoin >= 0) engine::Log::Info("PuzzleFailedWindow: the offer adds nothing; no continue");
    // Has to follow the assignment of continueCoin, which it shows as the price.
    UpdatePayment();

    // Clears the rows of an earlier opening, which would otherwise pile up.
    DestroyChildren(missions.get());
    if (!para || para->TargetItems.empty()) {
        engine::Log::Warning("No Target Data!");
        return;
    }
    auto prefab = engine::Resources::Load<engine::Prefab>(PATH_ITEM);
    for (const auto& row : para->TargetItems) {
        if (!prefab || !missions || !row) continue;
        engine::GameObject* go = engine::Instantiate(*prefab, missions.get());
        if (!go) continue;
        go->transform()->SetLocalScale(engine::Vector3(1));
        if (auto* item = go->GetComponent<LeftTargetItem>()) item->Setup(row.get());
    }
    // A price of 0 is still an offer; -1 stands for none.
    SetActive(continueObj.get(), continueCoin >= 0);
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::SE_012, true);
    SetActive(btnShowUI.get(), false);
    // Remembered because OnClick_HideUI makes the image transparent and OnClick_ShowUI needs the
    // colour back.
    if (contentImage) content_def_color = contentImage->color;
    SetupPresents();
    // Removing first keeps a window that is opened again from being registered twice.
    Listen(false);
    Listen(true);
    SetupEventMode(para->IsOrvaneEvent);
    if (continueCoin < 0 && !para->IsOrvaneEvent) CloseUpWithoutOffer();
}

// Takes the empty space of the hidden offer out of the window. With an offer 200 high at y -50, a
// part at 150 moves to 50 and one at -250 moves to -150, so the gap between them shrinks from 400
// to 200, exactly the height removed.
void PuzzleFailedWindow::CloseUpWithoutOffer() {
    auto* offer = continueObj ? dynamic_cast<engine::RectTransform*>(continueObj->transform()) : nullptr;
    engine::Transform* body = ui ? ui->transform() : nullptr;
    auto* content = body ? dynamic_cast<engine::RectTransform*>(body->parent()) : nullptr;
    if (!offer || !content) return;
    const float cut = offer->sizeDelta().y;
    const float middle = offer->anchoredPosition().y;
    content->SetSizeDelta(content->sizeDelta() - engine::Vector2(0, cut));
    // The parts placed from the middle move in by half the cut each: those above the offer
    // down, those below it up. Stretched groups follow the window by themselves.
    auto closeUp = [&](engine::Transform* parent) {
        for (engine::Transform* t : parent->children()) {
            auto* rt = dynamic_cast<engine::RectTransform*>(t);
            // Anything not anchored to the vertical middle is skipped, as is the offer itself.
            if (!rt || rt == offer || rt->anchorMin().y != 0.5f || rt->anchorMax().y != 0.5f) continue;
            engine::Vector2 at = rt->anchoredPosition();
            at.y += at.y > middle ? -cut / 2 : cut / 2;
            rt->SetAnchoredPosition(at);
        }
    };
    closeUp(body);
    // When the offer sits in a nested group, its neighbours there need the same shift; the check
    // avoids moving the body's children twice.
    if (offer->parent() != body) closeUp(offer->parent());
}

void PuzzleFailedWindow::UpdatePayment() {
    if (!paymentExchangeBuyText) return;
    // The -1 of a missing offer is raised to 0, since subtracting it would show one coin more than
    // the player holds.
    paymentExchangeBuyText->SetPay(PaymentType::paid_free_coin, PaymentExchangeBuyText::GetPay(PaymentType::paid_free_coin),
                                   std::max(continueCoin, 0));
}

void PuzzleFailedWindow::Listen(bool on) {
    if (on) EventManager::Instance()->AddListener(this, &PuzzleFailedWindow::OnDataUpdate);
    else EventManager::Instance()->RemoveListener(this, &PuzzleFailedWindow::OnDataUpdate);
}

void PuzzleFailedWindow::OnDataUpdate(const DataUpdateEventArgs& e) {
    // Refreshes the shown holding when the user record changes, for instance after coins were
    // bought from the dialog.
    if (e.Api == ApiDefine::user_info) UpdatePayment();
}

// Collects the items that come with a continue and shows their icons. They stay in presentList
// until the continue succeeds; SelectItems is emptied here so that nothing chosen earlier is
// carried into the resumed play.
void PuzzleFailedWindow::SetupPresents() {
    presentList.clear();
    auto m = MtP();
    if (m) m->SelectItems.clear();
    SetActive(rootPresent.get(), false);
    if (!m) return;
    DataManager* dm = DM();
    for (const ObjData& entry : m->PresentList) {
        auto master = dm && dm->IsListExist<MasterItem>()
                          ? dm->GetDataFromList<MasterItem>([&](const MasterItem& r) { return r.id == entry.obj_id; })
                          : nullptr;
        if (!master) {
            engine::Log::Warning("MasterItem NotFound : obj_id" + std::to_string(entry.obj_id));
            continue;
        }
        const auto item = static_cast<LumoraProject::Item>(master->id);
        // These two are not accepted as presents: they get no icon and are not handed over.
        if (item == LumoraProject::Item::None || item == LumoraProject::Item::Shovel) {
            engine::Log::Warning("Irregular Presents : ItemId" + master->name);
            continue;
        }
        presentList.push_back(item);
        if (present && presentContent) {
            if (engine::GameObject* icon = engine::Instantiate(present.get(), presentContent.get(), false)) {
                // The copy is switched on explicitly, because the template it comes from may be
                // inactive.
                icon->SetActive(true);
                engine::Image* img = icon->GetComponent<engine::Image>();
                // The image may sit on a child instead of the root; true includes inactive
                // children in the search.
                if (!img) img = icon->GetComponentInChildren<engine::Image>(true);
                if (img) img->sprite = ResourcesLoader::Instance()->GetIconSprite(entry);
            }
        }
        engine::Log::Info("ContinuePresent: " + master->name);
    }
    SetActive(rootPresent.get(), !presentList.empty());
}

// Taps during an animation or a running request are ignored, so one offer cannot be bought twice.
// Without an offer the button acts as giving up, and with too few coins it leads to the purchase
// dialog.
void PuzzleFailedWindow::OnClick_Continue() {
    if (requesting_ || isInAni() || IsInCloseAni()) return;
    auto m = MtP();
    if (continueCoin < 0 || !m) {
        GiveUp();
        return;
    }
    if (PaymentExchangeBuyText::GetPay(PaymentType::paid_free_coin) < m->ContinueCoin) {
        OpenNoCoinDialog();
        return;
    }
    auto ptm = PtM();
    // The number of continues already made in this play; the local answer reports one more.
    const int count = ptm ? ptm->ContinueCount : 0;
    DataManager* dm = DM();
    if (dm && dm->IsUseLocalData()) {
        // No server: the coins are taken here and the offer of the start stays.
        auto answer = std::make_shared<PuzzleContinue>();
        answer->continue_count = count + 1;
        // Fills just the value that fits the play: seconds for a cat puzzle, moves otherwise.
        if (Category() == PuzzleCategory::CatPuzzle) answer->recovery_time_value = m->ContinueAddValue;
        else answer->recovery_turn_value = m->ContinueAddValue;
        answer->continue_object = std::make_shared<PuzzleContinue::ContinueObject>();
        PuzzleContinue::UserObj price;
        price.obj_kind = static_cast<int>(ObjKind::KIND_CREDIT);
        price.obj_value = m->ContinueCoin;
        answer->continue_object->obj.push_back(price);
        if (auto user = dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr) {
            user->coin -= m->ContinueCoin;
            dm->UpdateData<UserInfo>(ApiDefine::user_info, user);
        }
        // The presents stay those of this offer.
        const std::vector<ObjData> presents = m->PresentList;
        // This passes the answer to the play's data, and the answer made here carries no presents.
        // The list is therefore copied before the call and put back after it.
        OnContinueAnswer(answer, false);
        m->PresentList = presents;
        return;
    }
    // Set before the request goes out and cleared in OnContinueAnswer; until then continue, close
    // and autoplay are blocked.
    requesting_ = true;
    engine::Ref<PuzzleFailedWindow> self(this);
    Connections().PuzzleContinue(*m->GetStageList(), count, [self](std::shared_ptr<PuzzleContinue> answer, bool isError) {
        // The window may be gone when the reply arrives, so it is reached through the reference
        // and the reply is dropped if that is null.
        if (PuzzleFailedWindow* w = self.get()) w->OnContinueAnswer(std::move(answer), isError);
    });
}

// The common end of the local and the server path. On success it hands over the presents, applies
// the answer, marks the window as continued and closes it; on failure it just releases the request
// lock.
void PuzzleFailedWindow::OnContinueAnswer(std::shared_ptr<PuzzleContinue> answer, bool isError) {
    requesting_ = false;
    if (isError || !answer) {
        // The request layer has shown what went wrong (and offered a retry); the window
        // stays open so the player can try again or give up.
        engine::Log::Warning("PuzzleFailedWindow: the continue was not bought");
        return;
    }
    auto m = MtP();
    if (m) {
        // The presents are handed over before OnPuzzleContinue, so they are in place when the
        // answer is applied.
        for (auto item : presentList) m->SelectItems.push_back(item);
        m->OnPuzzleContinue(*answer);
    }
    // Counted on success alone, so another try after a failure sends the same number.
    if (auto ptm = PtM()) ++ptm->ContinueCount;
    if (DataManager* dm = DM()) dm->SetData<PuzzleContinue>(answer);
    // Must be set before the window closes, since OnCloseAniEnd reads it to resume the play.
    isContinue = true;
    if (SoundManager* s = SoundManager::Instance()) s->BGMFabeIn();
    Analytics("stage_fail_continue");
    Analytics("stage_fail_continue_" + std::to_string(StageID()));
    // Read again because the answer has been applied to the play's data in the meantime.
    continueCoin = m ? m->ContinueCoin : continueCoin;
    CloseWindow();
}

void PuzzleFailedWindow::OpenNoCoinDialog() {
    PuzzleUIManager* uiManager = PuzzleUIManager::Instance();
    if (!uiManager) return;
    uiManager->Open<TextWindow>(std::make_shared<ToTextWindowPara>(L("コンティニュー"), L("コインが足りません"),
                                                                    TextWindowType::ButtonOK, [] {
                                                                        // The manager is looked up again because this runs
                                                                        // later, when the button is pressed. The failed
                                                                        // window stays open underneath, so the player can
                                                                        // return to the offer.
                                                                        if (PuzzleUIManager* u = PuzzleUIManager::Instance())
                                                                            u->OpenPurchaseWindow(ObjKind::KIND_CREDIT);
                                                                    }));
}

void PuzzleFailedWindow::OnClick_Close() {
    if (requesting_ || isInAni() || IsInCloseAni()) return;
    GiveUp();
}

// Left empty, so the back button neither gives up nor continues.
void PuzzleFailedWindow::OnClickBackButton() {}

// Leaves isContinue untouched, so outside event mode the closing window goes on to the stage
// window.
void PuzzleFailedWindow::GiveUp() {
    Analytics("stage_fail_giveup_" + std::to_string(StageID()));
    CloseWindow();
}

void PuzzleFailedWindow::OnCloseAniEnd() {
    // Read before the base call, which may change the very state these two report. The exits below
    // run only if a close was really under way.
    const bool closing = IsOpen() && IsInCloseAni();
    WindowBase::OnCloseAniEnd();
    if (!closing) return;
    Listen(false);
    // Event mode is tested first, so such a play returns by scene change whatever isContinue says.
    if (isEventMode_) {
        FadeAndChangeScene(true);
    } else if (isContinue) {
        if (para && para->OnPlayerContinue) {
            // Copied before the call, so the callback stays alive even if para is released while
            // it runs.
            NoParameterDel onContinue = para->OnPlayerContinue;
            onContinue();
        }
    } else {
        OpenStageWindow();
    }
}

// Leads back to the stage's start window for another try. The stage comes from the play's start
// data unless a newer source exists, and a scene change replaces the window when data, manager or
// window is missing.
void PuzzleFailedWindow::OpenStageWindow() {
    auto m = MtP();
    PuzzleUIManager* uiManager = PuzzleUIManager::Instance();
    if (!m || !m->PuzzleStartData || !m->PuzzleStartData->stage || !uiManager) {
        FadeAndChangeScene(true);
        return;
    }
    const PuzzleCategory category = Category();
    std::shared_ptr<StageList> stage = m->GetStageList();
    if (category == PuzzleCategory::EventPuzzle || category == PuzzleCategory::HardModePuzzle) {
        auto ptm = PtM();
        // In a total ranking event the finish answer can name the next stage, and the window then
        // opens for that one instead of the stage just failed.
        if (m->MiddleEventType() == MiddleEventType::RankingTotal && ptm && ptm->FinishData && ptm->FinishData->next_stage) {
            const auto& next = *ptm->FinishData->next_stage;
            stage = std::make_shared<StageList>();
            stage->category = next.category;
            stage->event_id = next.event_id;
            stage->stage_id = next.stage_id;
        }
    } else if (DataManager* dm = DM(); dm && dm->IsListExist<StageList>()) {
        const StageList key = *stage;
        // Prefers the stored record with the same category, event and stage; if none matches, the
        // record from the start is kept.
        if (auto stored = dm->GetDataFromList<StageList>([&](const StageList& s) {
                return s.category == key.category && s.event_id == key.event_id && s.stage_id == key.stage_id;
            }))
            stage = stored;
    }
    WindowBase* opened = nullptr;
    if (category == PuzzleCategory::HardModePuzzle)
        opened = uiManager->OpenIfPresent(
            "HardMapStageWindiow",
            std::make_shared<ToHardStageWindowPara>(stage, m->HardMode_StageData, ToStageWindowPara::From::PuzzleFailure));
    else
        opened = uiManager->OpenIfPresent(
            "MapStageWindiow", std::make_shared<ToStageWindowPara>(stage, ToStageWindowPara::From::PuzzleFailure, false));
    // Without the island's stage windows the play goes back to the island.
    if (!opened) FadeAndChangeScene(true);
}

// Autoplay leaves through OnClick_Close, so the same guards and give-up path apply as for a tap.
void PuzzleFailedWindow::Update() {
    // An unattended play gives up after a look at the window.
    if (AutoplayWaited(autoplayTimer_, IsOpen() && !isInAni() && !requesting_, 2.0f)) OnClick_Close();
}

// Lets the player look at the board: the background turns transparent and the show button becomes
// the way back.
void PuzzleFailedWindow::OnClick_HideUI() {
    SetActive(ui.get(), false);
    SetActive(btnShowUI.get(), true);
    if (contentImage) contentImage->color = engine::Color(0, 0, 0, 0);
}

void PuzzleFailedWindow::OnClick_ShowUI() {
    SetActive(ui.get(), true);
    SetActive(btnShowUI.get(), false);
    if (contentImage) contentImage->color = content_def_color;
}

void PuzzleFailedWindow::OnDestroy() {
    // Repeated here because the window can be destroyed without its close animation having
    // finished.
    Listen(false);
    WindowBase::OnDestroy();
}

// Works out the event score from its arguments alone. With 20 main stages, stage 5 and a score of
// 1000 give a factor of 1.25, a label of +25% and 1250 points. A level 10 cat in a good mood has a
// bonus of 1.3 + 0.7 = 2.0, making the final score 2500.
PuzzleFailedWindow::EventResult PuzzleFailedWindow::ComputeEventResult(const std::vector<EventStageRecord>& records,
                                                                       bool hasCat, int catLevel, bool goodMood,
                                                                       int numMainStages, const std::string& historyHead) {
    EventResult r;
    r.history = historyHead;
    r.catBonus = 1.0f;
    if (hasCat) r.catBonus = (goodMood ? 1.3f : 1.0f) + static_cast<float>(catLevel) / 10.0f * 0.7f;
    // A missing or zero stage count becomes 1 to avoid dividing by zero.
    const float mains = static_cast<float>(numMainStages > 0 ? numMainStages : 1);
    int total = 0;
    for (const EventStageRecord& rec : records) {
        const float a = static_cast<float>(rec.myStageid) / mains + 1.0f;
        const float gained = a * static_cast<float>(rec.myScore);
        // Fractions are cut off per stage and once more after the cat bonus, so summing first and
        // rounding later could give another result.
        total += static_cast<int>(gained);
        const std::string percent = engine::text::FormatFloat((a - 1.0f) * 100.0f, "0.##").value_or("0");
        // The row shows the plain score next to its bonus in percent; the multiplied value goes
        // into the total alone.
        r.rows.push_back({engine::text::Format(L("ステージ {0}"), rec.myStageid) + " +" + percent + "%", rec.myScore});
        r.history += "_StageID:" + std::to_string(rec.myStageid) + "_Score:" + std::to_string(rec.myScore) +
                     "_StageBonus:" + engine::text::FloatText(a) + "_Time:" + engine::text::FloatText(rec.myTimeFinish) +
                     "_" + rec.myTxtRec;
    }
    r.history += "_CatBonus:" + engine::text::FloatText(r.catBonus);
    r.finalScore = static_cast<int>(r.catBonus * static_cast<float>(total));
    r.history += "_FinalScore:" + std::to_string(r.finalScore);
    return r;
}

// Switches between the normal and the event layout. An ordinary play just hides the event parts;
// an event play swaps the groups, builds the score rows, shows the final score and hands it on.
void PuzzleFailedWindow::SetupEventMode(bool isEvent) {
    isEventMode_ = isEvent;
    if (!isEvent) {
        SetActive(myEventObj.get(), false);
        SetActive(myEventinfo.get(), false);
        return;
    }
    SetActive(myNormalObj.get(), false);
    SetActive(myNormalinfo.get(), false);
    if (missions) missions->gameObject()->SetActive(false);
    SetActive(myEventObj.get(), true);
    SetActive(myEventinfo.get(), true);
    if (myTitle) myTitle->text = L("ORVANE_EVENT");
    if (mylbl_EventExitButton) mylbl_EventExitButton->text = L("閉じる");
    if (mylbl_EventLeaderBoardButton) mylbl_EventLeaderBoardButton->text = L("LEADERBOARD");
    if (mylbl_EventInfoTitle) mylbl_EventInfoTitle->text = L("EVENT_RESULT");

    // This object is the template for the rows, so it is hidden and its copies are switched on
    // below.
    SetActive(myRef_StageScore.get(), false);
    const std::string eventId = CurrentEventIdSource ? CurrentEventIdSource() : "";
    const std::string head = "Android:" + engine::Application::deviceModel() + "_EventID:" + eventId;
    auto m = MtP();
    const auto chara = m && m->PuzzleStartData ? m->PuzzleStartData->chara : nullptr;
    // The cat bonus needs both a valid cat id and the character record of the start.
    const bool hasCat = m && m->GetCatID() != -1 && chara;
    DataManager* dm = DM();
    const std::vector<EventStageRecord> records = EventRecordsSource ? EventRecordsSource() : std::vector<EventStageRecord>{};
    // Missing data falls back to 0 for level and stage count; ComputeEventResult then treats the
    // count as 1.
    const EventResult r =
        ComputeEventResult(records, hasCat, chara ? chara->level : 0,
                           chara && chara->bonus_level == static_cast<int>(CatMoodKind::Good), dm ? dm->getNumStages() : 0, head);
    for (const EventRow& row : r.rows) {
        if (!myRef_StageScore || !myObj_StageScoreView) break;
        engine::GameObject* go = engine::Instantiate(myRef_StageScore.get(), myObj_StageScoreView->transform(), false);
        if (!go) continue;
        go->transform()->SetLocalScale(engine::Vector3(1));
        go->SetActive(true);
        if (auto* item = go->GetComponent<StageScoreMenuItem>()) item->SetUp(row.label, row.score);
    }
    if (myFinalStageScoreItem) myFinalStageScoreItem->SetUp(L("EVENT_RESULTINFO"), r.finalScore);
    // Runs on every event setup, so opening the window is what reports the score. Without a sink
    // the score is only logged.
    if (SendScoreSink) SendScoreSink(r.finalScore, r.history);
    else engine::Log::Info("publisher event score " + std::to_string(r.finalScore));
}
