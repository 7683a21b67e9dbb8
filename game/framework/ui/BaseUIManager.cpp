/*
 * Takes a scene's windows from template to destruction. An open request passes the duplicate
 * check, gets its template from the cache or loads it, and is instantiated under the canvas the
 * template names; AddWindow and RemoveWindow keep the list that lookups, closing and the back key
 * read. Init finds the canvases and overlays and fills the cache, and ClearAll drops templates and
 * windows again. Fades, the timed notice and the purchase and age dialogs finish in later
 * callbacks, which hold a Ref to the manager and test it before use.
 */
#include "game/framework/ui/BaseUIManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/data/master/TutorialWindowMaster.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/Connections.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToGuideWindowPara.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/framework/ui/UIWindowList.h"
#include "game/meta/MapVipWindow.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/services/AgeConfirmWindow.h"
#include "game/services/LocalPushManager.h"
#include "game/services/MapBuyCoinsWindow.h"
#include "game/services/PurchaseManager.h"
#include "game/services/ToAgeConfirmWindowPara.h"

#include <algorithm>

LUMORA_REGISTER(BaseUIManager);

namespace {

engine::Ref<BaseUIManager> g_instance;

std::string L(std::string_view japanese) { return engine::text::Localization::Get(japanese); }

// Depth-first search below t, which is not itself tested. A whole branch is finished before the
// next sibling: with children A (holding X) and X, the X under A is returned. A null t gives null,
// which lets Init go on without a front canvas.
engine::Transform* FindDeep(engine::Transform* t, const std::string& name) {
    if (!t) return nullptr;
    for (engine::Transform* child : t->children()) {
        if (child->gameObject()->name == name) return child;
        if (engine::Transform* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

template <class T>
T* FindComponentDeep(engine::Transform* t, const std::string& name) {
    engine::Transform* found = FindDeep(t, name);
    return found ? found->gameObject()->GetComponent<T>() : nullptr;
}

// Used for log lines only; a value without a case gives an empty string.
std::string TutorialName(KindTutorial kind) {
    switch (kind) {
        case KindTutorial::None: return "None";
        case KindTutorial::Opening: return "Opening";
        case KindTutorial::MainPuzzle: return "MainPuzzle";
        case KindTutorial::GoTask: return "GoTask";
        case KindTutorial::StartStory: return "StartStory";
        case KindTutorial::StoryFinish: return "StoryFinish";
        case KindTutorial::SuddenStory: return "SuddenStory";
        case KindTutorial::CatGoods: return "CatGoods";
        case KindTutorial::LevelUp: return "LevelUp";
        case KindTutorial::BottleMail: return "BottleMail";
        case KindTutorial::UseColorBomb: return "UseColorBomb";
        case KindTutorial::UseLineBomb: return "UseLineBomb";
        case KindTutorial::UseSkillGaugeMax: return "UseSkillGaugeMax";
        case KindTutorial::OpenSuddenStage: return "OpenSuddenStage";
        case KindTutorial::DifficultStage: return "DifficultStage";
        case KindTutorial::HowPlayHardMode: return "HowPlayHardMode";
        case KindTutorial::HowPlayTask: return "HowPlayTask";
        case KindTutorial::GoPlayInMapStage: return "GoPlayInMapStage";
        case KindTutorial::GoRetryInMapStage: return "GoRetryInMapStage";
        case KindTutorial::HowPlayTake: return "HowPlayTake";
        case KindTutorial::HowPlayEquipment: return "HowPlayEquipment";
        case KindTutorial::WarningFirstBuyEquipment: return "WarningFirstBuyEquipment";
        case KindTutorial::WarningReplayMain: return "WarningReplayMain";
        case KindTutorial::HowPlayQuilloEvent: return "HowPlayQuilloEvent";
    }
    return {};
}

void RequestTutorialProgress(KindTutorial kind, NoParameterDel callback) {
    Connections().RequestUserTutorialProgress(kind, std::move(callback));
}

}  // namespace

BaseUIManager* BaseUIManager::Instance() { return g_instance.get(); }

// --- set-up ------------------------------------------------------------------------------

void BaseUIManager::Awake() {
    // The scene's driver calls Init before it opens a window; doing it here as well makes
    // the manager usable from the first frame (the subclasses' Init runs once).
    Init();
}

void BaseUIManager::InitTranslate() {
    TITLE_FOR_TUTORIAL = L("休憩中");
    TEXT_FOR_TUTORIAL = L("あと少しで チュートリアル完了です ゲームを進めてみましょう");
    TITLE_COIN_SHORT = L("コインが足りない");
    TEXT_COIN_SHORT = L("コインが不足しています コインを購入しますか");
}

void BaseUIManager::Init() {
    InitTranslate();
    g_instance = this;
    nowOpenWindows_.clear();
    backCanvas_ = FindComponentDeep<engine::Canvas>(transform(), "BackCanvas");
    middleCanvas_ = FindComponentDeep<engine::Canvas>(transform(), "MiddleCanvas");
    frontCanvas_ = FindComponentDeep<engine::Canvas>(transform(), "FrontCanvas");
    // Has to be reset before SetupByScreenSize, which can only raise it.
    isMacthWidth = false;
    SetupByScreenSize();
    engine::Transform* front = frontCanvas_ ? frontCanvas_->transform() : nullptr;
    forbidAllUIInput = FindComponentDeep<engine::Image>(front, "ForbidAllUIInput");
    engine::Transform* loadingT = FindDeep(front, "Loading");
    loading = loadingT ? loadingT->gameObject() : nullptr;

    // Windows left in the scene at design time never survive.
    for (WindowBase* w : gameObject()->GetComponentsInChildren<WindowBase>(true))
        engine::Object::Destroy(w->gameObject());

    // Null slots, such as those ResetWindowCache makes, and nameless templates are skipped. The
    // cache is not emptied first, so entries already in it win over the array.
    for (const auto& tpl : windowTemplates) {
        if (!tpl) continue;
        std::string name = tpl->root.value("name", std::string());
        if (!name.empty()) windowCache.emplace(name, tpl);  // the first entry of a name wins
    }
    initialized_ = true;
}

void BaseUIManager::SetupByScreenSize() {
    if (!backCanvas_ || !middleCanvas_ || !frontCanvas_) {
        engine::Log::Error("Canvas did not find!");
        return;
    }
    const long long w = engine::Screen::width(), h = engine::Screen::height();
    // Cross-multiplied form of h/w > 1334/750, which avoids rounding in a division. A 1125 x 2436
    // screen gives 1,827,000 > 1,500,750 and counts as tall; 750 x 1334 gives equal products and
    // keeps the scalers as they are.
    if (h * static_cast<long long>(DEFULT_WIDTH) > w * static_cast<long long>(DEFULT_HEIGHT)) {
        engine::Log::Info("Canvas Setting Change!");
        isMacthWidth = true;
        for (engine::Canvas* c : {backCanvas_.get(), middleCanvas_.get(), frontCanvas_.get()})
            if (auto* scaler = c->gameObject()->GetComponent<engine::CanvasScaler>()) scaler->matchWidthOrHeight = 0;
    }
}

// Fits a window into the safe area on tall screens by moving its anchors, as fractions of a height
// of 812: the bottom goes to 34/812, about 0.042, and the top to 1 - 44/812, about 0.946. It
// depends on isMacthWidth, so it has no effect before Init has measured the screen.
void BaseUIManager::SetupByDevice(engine::RectTransform* window) const {
    if (!isMacthWidth || !window) return;
    window->SetAnchorMin({0, SAFE_AREA_BOTTOM / IPHONEX_HEIGHT});
    window->SetAnchorMax({1, 1 - SAFE_AREA_TOP / IPHONEX_HEIGHT});
}

// --- the window list ---------------------------------------------------------------------

std::vector<WindowBase*> BaseUIManager::NowOpenWindows() const {
    std::vector<WindowBase*> out;
    out.reserve(nowOpenWindows_.size());
    for (const auto& w : nowOpenWindows_)
        if (WindowBase* live = w.get()) out.push_back(live);
    return out;
}

void BaseUIManager::AddWindow(WindowBase* wb) {
    if (wb) nowOpenWindows_.emplace_back(wb);
}

void BaseUIManager::RemoveWindow(WindowBase* wb) {
    // Compares the stored pointers without asking whether the window is still alive. A window that
    // is not in the list is no error.
    auto it = std::find_if(nowOpenWindows_.begin(), nowOpenWindows_.end(),
                           [wb](const engine::Ref<WindowBase>& r) { return r.rawPointer() == wb; });
    if (it != nowOpenWindows_.end()) nowOpenWindows_.erase(it);
    // Entries whose windows were destroyed some other way go too.
    std::erase_if(nowOpenWindows_, [](const engine::Ref<WindowBase>& r) { return !r; });
}

// The flag is read from the copies already open, not from the new request: one open copy with
// IsCanOpenMultiple off blocks further windows of that name, even if the caller asks for several.
bool BaseUIManager::CanOpen(const std::string& name) const {
    for (WindowBase* w : NowOpenWindows())
        if (w->WindowName() == name && !w->IsCanOpenMultiple) return false;
    return true;
}

WindowBase* BaseUIManager::Open(const std::string& windowName, std::shared_ptr<WindowParameter> p) {
    return OpenWindowNamed(windowName, std::move(p), false, false);
}

// Shared path of both Open forms; null means that an open copy blocked it or that no window could
// be built. The list is not touched here: entries come in through AddWindow.
WindowBase* BaseUIManager::OpenWindowNamed(const std::string& name, std::shared_ptr<WindowParameter> p,
                                           bool IsCanOpenMultiple, bool useCopiesFlag) {
    if (!CanOpen(name)) return nullptr;
    WindowBase* window = LoadWindow(name);
    if (!window) return nullptr;
    // Can switch the flag on but not off, so a template that allows copies still does when the
    // caller passes false.
    if (useCopiesFlag && IsCanOpenMultiple) window->IsCanOpenMultiple = true;
    if (!p) p = std::make_shared<WindowParameter>();
    // Bound before OpenWindow, so that the window has its manager by the time it starts.
    window->BindManager(this);
    window->OpenWindow(std::move(p));
    return window;
}

std::shared_ptr<engine::Prefab> BaseUIManager::FindWindowTemplate(const std::string& name) {
    return engine::Resources::Load<engine::Prefab>("UI/" + name);
}

// Turns a template name into a window object. The cache is asked first; an absent or null entry
// goes on to FindWindowTemplate, which a subclass may redirect, and what that finds is stored so
// that later opens skip the load. Failures are logged and return null.
WindowBase* BaseUIManager::LoadWindow(const std::string& name) {
    std::shared_ptr<engine::Prefab> tpl;
    if (auto it = windowCache.find(name); it != windowCache.end() && it->second) {
        tpl = it->second;
    } else if ((tpl = FindWindowTemplate(name))) {
        windowCache[name] = tpl;
    }
    if (!tpl) {
        if (DataManager::IsExist() && DataManager::Instance()->UseAssetBundle() && !UIWindowList::IsLocalWindow(name))
            engine::Log::Error("can't find window'" + name + "'... asset bundle not exist ?!");
        engine::Log::Error("UIManager -> Open(...) error : not exist window prefab name is '" + name + "' ...");
        return nullptr;
    }

    // The window's canvas is a template setting of its component on the root.
    UICanvas canvas = UICanvas::Middle;
    // The loop does not stop at a match, so the last component with an integer ParentCanvas
    // decides. Without one, or with a number other than Back or Front, the window goes on the
    // middle canvas.
    if (auto comps = tpl->root.find("components"); comps != tpl->root.end() && comps->is_array())
        for (const auto& c : *comps)
            if (auto pc = c.find("ParentCanvas"); pc != c.end() && pc->is_number_integer())
                canvas = static_cast<UICanvas>(pc->get<int>());
    engine::Canvas* parent = canvas == UICanvas::Back    ? backCanvas_.get()
                             : canvas == UICanvas::Front ? frontCanvas_.get()
                                                         : middleCanvas_.get();

    engine::GameObject* go = engine::Instantiate(*tpl, parent ? parent->transform() : nullptr);
    WindowBase* window = go ? go->GetComponent<WindowBase>() : nullptr;
    // The object just made is destroyed here, or it would stay on the canvas with no window to
    // close it.
    if (!window) {
        engine::Log::Error("UIManager -> Open(...) error : template '" + name + "' has no window component");
        if (go) engine::Object::Destroy(go);
        return nullptr;
    }
    if (canvas == UICanvas::Front) {
        // The fade image, the loading icon and the input blocker stay over every window.
        if (fadeImage) fadeImage->transform()->SetAsLastSibling();
        // Each call moves its object to the end, so the order of the three counts: the loading
        // icon lands over the fade image and stays visible on black, and the input blocker comes
        // last, over both.
        if (loading) loading->transform()->SetAsLastSibling();
        if (forbidAllUIInput) forbidAllUIInput->transform()->SetAsLastSibling();
    }
    if (auto* rt = dynamic_cast<engine::RectTransform*>(go->transform())) rt->SetSizeDelta({0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    return window;
}

WindowBase* BaseUIManager::GetWindow(const std::string& windowName) const {
    for (WindowBase* w : NowOpenWindows())
        if (w->WindowName() == windowName) return w;
    return nullptr;
}

void BaseUIManager::Close(const std::string& windowName) {
    if (WindowBase* w = GetWindow(windowName)) w->CloseWindow();
}

void BaseUIManager::CloseAll(const std::string& windowName) {
    // NowOpenWindows returns a copy, so a close that takes its entry off the list does not disturb
    // this loop.
    for (WindowBase* w : NowOpenWindows())
        if (w->WindowName() == windowName) w->CloseWindow();
}

// --- the per-frame step ------------------------------------------------------------------

void BaseUIManager::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    std::vector<WindowBase*> open = NowOpenWindows();
    if (open.empty()) return;
    // Held as a Ref because the action may destroy the window; OnClickBackButton is then skipped.
    engine::Ref<WindowBase> newest(open.back());
    if (newest->IsCanCloseByBackButton) {
        switch (newest->actionByBackButton) {
            case ActionByBackButton::Close: newest->CloseWindow(); break;
            case ActionByBackButton::Quit: QuitApp(); break;
            case ActionByBackButton::None: break;
        }
        if (newest) newest->OnClickBackButton();
    } else {
        newest->OnClickBackButtonCantUse();
    }
}

// --- screen ------------------------------------------------------------------------------

void BaseUIManager::FadeIn(NoParameterDel onOver) {
    // The black comes in here: alpha goes from 0 to 1, so this hides the scene and FadeOut reveals
    // it.
    StartFade(engine::Color(0, 0, 0, 0), engine::Color(0, 0, 0, 1), false, std::move(onOver));
}

void BaseUIManager::FadeOut(NoParameterDel onOver) {
    StartFade(engine::Color(0, 0, 0, 1), engine::Color(0, 0, 0, 0), true, std::move(onOver));
}

void BaseUIManager::StartFade(engine::Color from, engine::Color to, bool hideAtEnd, NoParameterDel onOver) {
    if (!fadeImage) {
        // Without an image there is nothing to wait for: onOver runs inside this call, so a caller
        // must be ready for it before starting a fade.
        if (onOver) onOver();
        return;
    }
    fadeImage->gameObject()->SetActive(true);
    fadeImage->color = from;
    // Going to black the image holds every tap: the scene is on its way out. Coming back
    // the scene under it is ready and may already show a guide that waits for a tap, so
    // the image lets taps through (blocking input is the input blocker's job).
    fadeImage->raycastTarget = !hideAtEnd;
    isInFade_ = true;
    AutoTimer* timer = AutoTimer::Instance();
    if (!timer) return;
    timer->DeleteMethod(autoTimerID);  // the running fade's onOver never runs
    engine::Ref<BaseUIManager> self(this);
    // The end callback needs its own timer id, but AddUpdate returns the id only after the
    // callback has been handed over, so a shared int is filled in afterwards. If fade 7 ends and
    // its onOver starts fade 8, autoTimerID is 8 while *id is 7, and fade 7 stops before it can
    // hide the image or clear isInFade_.
    auto id = std::make_shared<int>(0);
    autoTimerID = timer->AddUpdate(
        fadeTime,
        FloatParameterDel([self, from, to](float t) {
            if (self && self->fadeImage) self->fadeImage->color = engine::Color::Lerp(from, to, t);
        }),
        NoParameterDel([self, to, hideAtEnd, onOver, id] {
            BaseUIManager* m = self.get();
            if (!m) return;
            if (m->fadeImage) m->fadeImage->color = to;
            if (onOver) onOver();
            // onOver may have started the next fade; that one owns the image and the flag.
            if (m->autoTimerID != *id) return;
            // -1 stands for no fade running. The image is hidden only after FadeOut; after FadeIn
            // it stays up, black and holding taps.
            m->autoTimerID = -1;
            if (hideAtEnd && m->fadeImage) m->fadeImage->gameObject()->SetActive(false);
            m->isInFade_ = false;
        }));
    *id = autoTimerID;
}

void BaseUIManager::Black() {
    if (!fadeImage) return;
    fadeImage->gameObject()->SetActive(true);
    fadeImage->raycastTarget = true;
    fadeImage->color = engine::Color(0, 0, 0, 1);
}

// True whenever the image object is active, so also during a fade in either direction, not just at
// full black.
bool BaseUIManager::IsBack() const { return fadeImage && fadeImage->gameObject()->activeSelf(); }

void BaseUIManager::ShowLoadingIcon(bool isShow, const std::string& msg) {
    engine::GameObject* icon = loading.get();
    if (!icon) return;
    icon->SetActive(isShow);
    // The search includes inactive children, so the label is found while the icon is hidden. The
    // text is replaced on hiding too; the default message clears it.
    if (auto* label = icon->GetComponentInChildren<engine::Text>(true)) label->text = msg;
}

bool BaseUIManager::isLoadingIconShown() const { return loading && loading->activeSelf(); }

void BaseUIManager::ForbidAllPlayerUIInput(bool isForbid) {
    // The blocker object is not switched on or off here; its raycastTarget decides whether it
    // takes the taps, and is also the state IsForbidAllPlayerUIInput reads back.
    if (forbidAllUIInput) forbidAllUIInput->raycastTarget = isForbid;
}

bool BaseUIManager::IsForbidAllPlayerUIInput() const { return forbidAllUIInput && forbidAllUIInput->raycastTarget; }

// --- application pause and quit ---------------------------------------------------------

void BaseUIManager::SuspendNotifications() {
    auto* push = Quarn::LocalPushManager::Instance();
    // Only the life notification is passed on, and only while its type is active; pausing and
    // quitting both come through here.
    if (push->IsLocalPushActive(Quarn::LocalPushManager::PushType::LifeNotification))
        push->OnSuspend(Quarn::LocalPushManager::PushType::LifeNotification, {}, {});
}

void BaseUIManager::OnApplicationPause(bool paused) {
    if (paused) SuspendNotifications();
    else Quarn::LocalPushManager::Instance()->OnResume();
}

void BaseUIManager::OnApplicationQuit() { SuspendNotifications(); }

// --- shared dialogs ----------------------------------------------------------------------

void BaseUIManager::QuitApp() {
    Open<TextWindow>(std::make_shared<ToTextWindowPara>(L("ゲームを終了する"), L("ゲームを終了しますか"),
                                                        TextWindowType::ButtonYesAndNo,
                                                        NoParameterDel([] { engine::Application::Quit(); })));
}

void BaseUIManager::OpenWindowOnCoinShortage() {
    engine::Ref<BaseUIManager> self(this);
    Open<TextWindow>(std::make_shared<ToTextWindowPara>(TITLE_COIN_SHORT, TEXT_COIN_SHORT,
                                                        TextWindowType::ButtonYesAndNo, NoParameterDel([self] {
                                                            if (self) self->OpenPurchaseWindowNow(ObjKind::KIND_CREDIT);
                                                        })));
}

// Asks two questions at most. A stored confirmation answers true at once. Otherwise a yes to the
// first question is stored and reported, while a no leads to AgeConfirmWindow, whose answer goes
// to the callback. Only a yes is stored, so a player who ends with no is asked again next time.
void BaseUIManager::CheckAge(BoolParameterDel callback) {
    if (LocalData::IsAgeConfirm()) {
        if (callback) callback(true);
        return;
    }
    BaseUIManager* first = Instance();
    if (!first) first = this;
    engine::Ref<BaseUIManager> self(this);
    first->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
        L("コイン購入初回確認"), L("あなたのねんれいは 20さいいじょうですか?"), TextWindowType::ButtonYesAndNo,
        BoolParameterDel([self, callback](bool isYes) {
            if (isYes) {
                LocalData::SetIsAgeConfirm(true);
                if (callback) callback(true);
                return;
            }
            // If the asking manager was destroyed while the question was open, the current one
            // shows the second window.
            BaseUIManager* m = self ? self.get() : Instance();
            if (!m) return;
            m->Open<AgeConfirmWindow>(std::make_shared<ToAgeConfirmWindowPara>([callback](bool secondYes) {
                if (secondYes) LocalData::SetIsAgeConfirm(true);
                if (callback) callback(secondYes);
            }));
        })));
}

void BaseUIManager::OpenPurchaseWindow(ObjKind kind) { OpenPurchaseWindowNow(kind); }

// The window opens only after PurchaseManager reports success for the kind; on failure nothing is
// shown here. A kind other than item or credit still goes through the set-up and then ends in the
// log.
void BaseUIManager::OpenPurchaseWindowNow(ObjKind kind) {
    engine::Ref<BaseUIManager> self(this);
    PurchaseManager::instance()->OpenSetting(
        kind,
        [self, kind](bool ok) {
            if (!ok || !self) return;
            if (kind == ObjKind::KIND_ITEM) self->Open<MapVipWindow>();
            else if (kind == ObjKind::KIND_CREDIT) self->Open<MapBuyCoinsWindow>();
            else engine::Log::Error("Cant Buy this!");
        },
        PaymentItemType::publicItem);
}

void BaseUIManager::SettingPurchaseManager(ObjKind kind, PaymentItemType type, BoolParameterDel callback) {
    PurchaseManager::instance()->OpenSetting(kind, std::move(callback), type);
}

// --- tutorial guides ---------------------------------------------------------------------

void BaseUIManager::OpenTutorial(KindTutorial kind, NoParameterDel callback, bool isUpData) {
    DataManager* data = DataManager::Instance();
    // On this early return the callback does not run; it belongs to the closing of a guide that
    // was shown.
    if (!data || !data->IsTutorial(static_cast<int>(kind))) {
        engine::Log::Info("Already Finished Tutorial" + TutorialName(kind));
        return;
    }
    engine::Log::Info("Open Tutorial " + TutorialName(kind));
    // Decides what follows the guide: with isUpData off the callback runs directly; with it on,
    // the progress is sent and the callback travels with the request.
    NoParameterDel onClose = [kind, callback, isUpData] {
        if (!isUpData) {
            if (callback) callback();
            return;
        }
        DataManager* dm = DataManager::Instance();
        if (dm && dm->IsUseLocalData()) {
            // Nothing is sent offline, but the flow waiting on the guide goes on.
            if (callback) callback();
            return;
        }
        RequestTutorialProgress(kind, callback);
    };
    // The kind's number doubles as the id of its TutorialWindowMaster row, so enum values and
    // master data have to agree.
    ShowTutorialWindow(static_cast<int>(kind), std::move(onClose), nullptr);
}

void BaseUIManager::ShowTutorialWindow(int tutorialWindowMasterID, NoParameterDel onClose, NoParameterDel onOpen) {
    std::shared_ptr<TutorialWindowMaster> row;
    if (DataManager* data = DataManager::Instance())
        if (data->IsListExist<TutorialWindowMaster>())
            row = data->GetDataFromList<TutorialWindowMaster>(
                [tutorialWindowMasterID](const TutorialWindowMaster& r) { return r.id == tutorialWindowMasterID; });
    // With no list or no matching row, neither onClose nor onOpen runs.
    if (!row) {
        engine::Log::Error("Fatal error : can't find TutorialWindowMaster id is " + std::to_string(tutorialWindowMasterID) +
                           ".....");
        return;
    }
    // The guide windows are opened by name, so this builds without their classes.
    Open(row->isUseMask ? "MaskGuideWindow" : "ImgGuideWindow",
         std::make_shared<ToGuideWindowPara>(row, std::move(onClose), std::move(onOpen)));
}

void BaseUIManager::CloseTutorialWindow() {
    // Which of the two guide windows was used is not recorded, so both names are tried; Close
    // ignores a name that is not open.
    Close("MaskGuideWindow");
    Close("ImgGuideWindow");
}

// Looks in the puzzle scene's manager, not in this one, so without a PuzzleUIManager the answer is
// false. A guide already in its close animation counts as closed.
bool BaseUIManager::IsTutorialWindowOpen() const {
    PuzzleUIManager* puzzle = PuzzleUIManager::Instance();
    if (!puzzle) return false;
    if (WindowBase* w = puzzle->GetWindow("MaskGuideWindow"); w && !w->IsInCloseAni()) return true;
    if (WindowBase* w = puzzle->GetWindow("ImgGuideWindow"); w && !w->IsInCloseAni()) return true;
    return false;
}

void BaseUIManager::OnClickBackInTutorial() {
    BaseUIManager* m = Instance();
    if (!m) return;
    TextWindow* opened = m->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
        m->TITLE_FOR_TUTORIAL, m->TEXT_FOR_TUTORIAL, TextWindowType::ButtonOK, NoParameterDel()));
    std::vector<WindowBase*> open = m->NowOpenWindows();
    // Only the notice itself is closed later: a dialog that was open already (and kept the
    // notice from opening) is the player's to answer.
    if (!opened || open.empty() || open.back() != opened || open.back()->WindowName() != "TextWindow") {
        engine::Log::Error("Miss Getting Window!");
        return;
    }
    engine::Ref<WindowBase> notice(open.back());
    engine::Ref<BaseUIManager> owner(m);
    if (AutoTimer* timer = AutoTimer::Instance())
        timer->AddDelay(2.0f, [notice, owner] {
            if (!notice || !owner) return;
            // The list is read anew, as it may have changed in the two seconds. With another
            // window on top the notice is left open.
            std::vector<WindowBase*> now = owner->NowOpenWindows();
            if (!now.empty() && now.back() == notice.get()) notice->CloseWindow();
        });
}

// --- scene end ---------------------------------------------------------------------------

void BaseUIManager::ClearAll() {
    windowTemplates.clear();
    windowCache.clear();
    // Windows are destroyed directly, not through CloseWindow. The loop runs over a copy, since
    // destroying a window may change the list.
    for (WindowBase* w : NowOpenWindows()) engine::Object::Destroy(w->gameObject());
    nowOpenWindows_.clear();
}

// A step for subclasses to fill; co_return makes the base version a coroutine that ends at once.
engine::Routine BaseUIManager::PrepareWindowCache() { co_return; }

// Drops templates only; windows already open stay open. The new slots are null until someone fills
// them.
void BaseUIManager::ResetWindowCache(size_t count) {
    windowCache.clear();
    windowTemplates.assign(count, nullptr);
}

// ClearAll is virtual, so a subclass's override runs here.
void BaseUIManager::OnDestroy() { ClearAll(); }
