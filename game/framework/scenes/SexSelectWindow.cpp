/*
 * Switches the window between two layouts, Setup for choosing and SelectSex for confirming, with
 * select carrying the choice from one to the other. A yes leads through CheckAniOffMode,
 * CreateUser, OnCreateNewUser and GetUserData, each step started only when the one before has come
 * through; a no leads back to Setup. IsCanCloseByBackButton also serves as the lock on answers:
 * OnClick_YesNo drops it, and Setup or a failed creation raises it again.
 */
#include "game/framework/scenes/SexSelectWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/data/net/CryptographicProtection.h"
#include "game/data/requests/Connections.h"
#include "game/data/store/DataManager.h"
#include "game/framework/scenes/TitleManager.h"
#include "game/framework/scenes/TitleUIManager.h"

LUMORA_REGISTER(SexSelectWindow);

namespace {
std::string L(std::string_view japanese) { return engine::text::Localization::Get(japanese); }
}  // namespace

// The texts are looked up once, at construction, and nothing here fetches them again when the
// language changes.
SexSelectWindow::SexSelectWindow()
    : TEXT_SELECT_SEX(L("主人公の性別を選んでください 展開に大きな違いはございません")),
      TEXT_CONFIRM(L("でよろしいですか")),
      TEXT_BOY(engine::text::Localization::GetTermTranslation("UI_TITLE_SEX_BOY")),
      TEXT_GIRL(engine::text::Localization::GetTermTranslation("UI_TITLE_SEX_GIRL")) {}

// A missing parent, child or Button component ends in the same log line, and the caller goes on to
// wire the remaining buttons.
void SexSelectWindow::WireButton(engine::GameObject* parent, const std::string& child, std::function<void()> fn) {
    engine::Transform* t = parent ? parent->transform()->Find(child) : nullptr;
    engine::Button* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Error("SexSelectWindow: no button '" + child + "'");
        return;
    }
    button->onClick.AddListener(std::move(fn));
}

void SexSelectWindow::Awake() {
    engine::Ref<SexSelectWindow> self(this);
    // Wraps a handler so that the button's listener holds a Ref instead of a bare pointer; a click
    // after the window has gone does nothing.
    auto call = [self](auto fn) {
        return [self, fn] {
            if (SexSelectWindow* w = self.get()) fn(w);
        };
    };
    WireButton(objSexButtons.get(), "Boy", call([](SexSelectWindow* w) { w->OnClick_Sex(static_cast<int>(SexType::boy)); }));
    WireButton(objSexButtons.get(), "Girl", call([](SexSelectWindow* w) { w->OnClick_Sex(static_cast<int>(SexType::girl)); }));
    WireButton(objYesNoButtons.get(), "Yes", call([](SexSelectWindow* w) { w->OnClick_YesNo(true); }));
    WireButton(objYesNoButtons.get(), "No", call([](SexSelectWindow* w) { w->OnClick_YesNo(false); }));
}

void SexSelectWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(std::move(p));
    // The cover is looked up by name as a child of the close button. Without it the method stops
    // before Setup, and the layout stays as the template has it.
    engine::Transform* cover = btnClose ? btnClose->transform()->Find(NAME_COVER) : nullptr;
    if (!cover) {
        engine::Log::Error("Miss Getting Item!");
        return;
    }
    objCover = cover->gameObject();
    Setup();
}

// Gaps in the data are tolerated one by one: a figure without an entry in pos or scale keeps its
// current position or scale. The scale applies to x and y, while z stays 1.
void SexSelectWindow::PlaceChara(size_t i, const std::vector<engine::Vector3>& pos, const std::vector<float>& scale) {
    engine::GameObject* chara = i < objCharas.size() ? objCharas[i].get() : nullptr;
    if (!chara) return;
    if (i < pos.size()) chara->transform()->SetLocalPosition(pos[i]);
    if (i < scale.size()) chara->transform()->SetLocalScale({scale[i], scale[i], 1});
}

// Reverses every visible change SelectSex makes, so it serves both the first opening and the
// return after a no. select keeps its old value until the next choice.
void SexSelectWindow::Setup() {
    if (objYesNoButtons) objYesNoButtons->SetActive(false);
    if (objSexButtons) objSexButtons->SetActive(true);
    if (txtComment) txtComment->text = TEXT_SELECT_SEX;
    actionByBackButton = ActionByBackButton::Close;
    IsCanCloseByBackButton = true;
    if (btnClose) btnClose->interactable = true;
    if (objCover) objCover->SetActive(false);
    // Both figures are switched on again, since SelectSex has hidden one of them, and go back to
    // their places for choosing.
    for (size_t i = 0; i < objCharas.size(); ++i) {
        if (objCharas[i]) objCharas[i]->SetActive(true);
        PlaceChara(i, posSelect, scaleSelect);
    }
}

void SexSelectWindow::SelectSex(SexType sex) {
    select = sex;
    const bool girl = sex == SexType::girl;
    if (txtComment) txtComment->text = (girl ? TEXT_GIRL : TEXT_BOY) + TEXT_CONFIRM;
    // The figure not chosen is hidden: for the girl index 0 goes and index 1 is moved to the
    // confirming place, for the boy the other way round.
    const size_t hidden = girl ? 0 : 1;
    if (hidden < objCharas.size() && objCharas[hidden]) objCharas[hidden]->SetActive(false);
    actionByBackButton = ActionByBackButton::None;
    if (btnClose) btnClose->interactable = false;
    if (objCover) objCover->SetActive(true);
    if (objYesNoButtons) objYesNoButtons->SetActive(true);
    if (objSexButtons) objSexButtons->SetActive(false);
    PlaceChara(static_cast<size_t>(girl ? 1 : 0), posConfirm, scaleConfirm);
}

void SexSelectWindow::OnClick_Sex(int sex) {
    // Any value other than the girl's counts as the boy, so select always receives one of the two.
    SelectSex(sex == static_cast<int>(SexType::girl) ? SexType::girl : SexType::boy);
}

void SexSelectWindow::OnClick_YesNo(bool flag) {
    if (!IsCanCloseByBackButton) return;
    // From here on a second answer (and the back key) is ignored.
    IsCanCloseByBackButton = false;
    if (!flag) {
        // Setup raises the lock again, so after a no the window takes input straight away.
        Setup();
        return;
    }
    engine::Ref<SexSelectWindow> self(this);
    // The choice is copied now, so the user is created with the sex confirmed here even if select
    // changes before the callback runs.
    const SexType sex = select;
    TitleManager::CheckAniOffMode([self, sex] {
        if (SexSelectWindow* w = self.get()) w->CreateUser(sex);
    });
}

void SexSelectWindow::CreateUser(SexType sex) {
    engine::Ref<SexSelectWindow> self(this);
    // The reply arrives later, and the Ref check drops it when the window no longer exists.
    Connections().CreateNewUser(static_cast<int>(sex), [self](std::shared_ptr<UserInit> userInit, bool isError) {
        if (SexSelectWindow* w = self.get()) w->OnCreateNewUser(std::move(userInit), isError);
    });
}

void SexSelectWindow::OnCreateNewUser(std::shared_ptr<UserInit> userInit, bool isError) {
    if (isError || !userInit) {
        // Still on the title: the confirmation can be answered again (yes retries,
        // no goes back to choosing, from where the window can be closed).
        IsCanCloseByBackButton = true;
        return;
    }
    // Reached only with a usable reply, so a failed creation leaves no ids stored.
    CryptographicProtection::CreateUser(userInit->user_id, userInit->crypted_user_id);
    engine::Log::Info("Title -> create user  ! userInit: " + userInit->ToString());
    GetUserData();
}

void SexSelectWindow::GetUserData() {
    // The callback captures nothing and works through the managers alone, so the login can finish
    // without this window.
    Connections().GetDataInMapFirst([](std::shared_ptr<UserInfo> user, bool isError) {
        if (isError || !user) return;
        engine::Log::Info("Title -> login user : " + user->ToString());
        // The user is stored before the transition, because code after the title reads it from
        // DataManager, as LoadingManager::OpeningStoryName does.
        DataManager::Instance()->UpdateData<UserInfo>(ApiDefine::user_info, user);
        if (TitleUIManager* ui = TitleUIManager::Instance()) ui->TitleTransition();
    });
}

void SexSelectWindow::OnClickBackButton() {
    OnClick_YesNo(false);
    WindowBase::OnClickBackButton();
}

void SexSelectWindow::OnClick_Close() { CloseWindow(); }
