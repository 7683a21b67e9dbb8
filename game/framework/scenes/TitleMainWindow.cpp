/*
 * Turns a tap on the title into the right way into the game. OnClick_Start and OnClick_Menu pass
 * their real action to ConnectionInTitle as its callback, or run it directly in a local run.
 * OnStart then picks the path: login for a known user, the sex choice once the terms are accepted,
 * otherwise the terms first. Login and local run meet in LoginSuccess, which starts the
 * transition.
 */
#include "game/framework/scenes/TitleMainWindow.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/data/assets/AssetBundleProcessor.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/Connections.h"
#include "game/data/store/DataManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/scenes/SexSelectWindow.h"
#include "game/framework/scenes/TitleAgreeTermsWindow.h"
#include "game/framework/scenes/TitleMenuWindow.h"
#include "game/framework/scenes/TitleUIManager.h"
#include "game/framework/ui/params/ToAgreeTermsPara.h"
#include "game/services/OrvaneResManager.h"

LUMORA_REGISTER(TitleMainWindow);

namespace {

// Without a data manager the run does not count as local, so the taps take the road through the
// server.
bool IsLocalRun() {
    DataManager* dm = DataManager::Instance();
    return dm && dm->IsUseLocalData();
}

}  // namespace

std::string TitleMainWindow::VersionText() {
    std::string text = "ver " + engine::Application::version();
    DataManager* dm = DataManager::Instance();
    // A missing data manager counts as Local here, so the long form of the text is built. Only
    // HonbanServer shows the bare version.
    const ServerType type = dm ? dm->ServerType : ServerType::Local;
    if (type != ServerType::HonbanServer)
        text += " # as " + AssetBundleProcessor::AssetBundleVersion() + " (" + engine::Application::companyName() +
                ", " + std::string(ServerTypeName(type)) + ")";
    return text;
}

void TitleMainWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(std::move(p));
    if (engine::Text* label = ver.get()) label->text = VersionText();
}

void TitleMainWindow::OnClick_Start() {
    OrvaneResManager* orvane = OrvaneResManager::instance();
    // A tap before the SDK has started, or while IsCanIn is false, is dropped without a sound.
    // isSDKStarted is read with an explicit atomic load.
    if (!orvane || !orvane->isSDKStarted.load() || !IsCanIn) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SE::SE_009, true);
    // The local server type has no server to ask; its title_init would only fail.
    if (IsLocalRun()) {
        OnStart();
        return;
    }
    Connections().ConnectionInTitle(&TitleMainWindow::OnStart);
}

void TitleMainWindow::OnStart() {
    TitleUIManager* ui = TitleUIManager::Instance();
    // The order of the tests matters: a known user goes straight to login and is not asked for
    // terms or sex again. The null test on ui comes third because the two branches above it do not
    // use ui.
    if (IsLocalRun()) {
        LoginSuccess();
    } else if (LocalData::IsUserCreated()) {
        GetUserData();
    } else if (!ui) {
        return;
    } else if (LocalData::IsAgreeTerms()) {
        ui->Open<SexSelectWindow>();
    } else {
        // The sex choice is handed over as the follow-up that TitleAgreeTermsWindow runs once it
        // has closed; the manager is looked up afresh at that moment.
        ui->Open<TitleAgreeTermsWindow>(std::make_shared<ToAgreeTermsPara>([] {
            if (TitleUIManager* m = TitleUIManager::Instance()) m->Open<SexSelectWindow>();
        }));
    }
}

void TitleMainWindow::GetUserData() {
    // The icon stays up for the length of the request, and the callback takes it down on success
    // and on failure alike.
    if (BaseUIManager* ui = BaseUIManager::Instance()) ui->ShowLoadingIcon(true, "");
    Connections().GetDataInTitle([](std::shared_ptr<UserInfo> user, bool isError) {
        if (!isError && user) {
            engine::Log::Info("Title -> login user : " + user->ToString());
            // The user has to be stored before LoginSuccess, as the scenes after the title read it
            // from DataManager.
            DataManager::Instance()->UpdateData<UserInfo>(ApiDefine::user_info, user);
            LoginSuccess();
        }
        // Also on a failed first title_init: the title stays and takes the next tap.
        if (BaseUIManager* ui = BaseUIManager::Instance()) ui->ShowLoadingIcon(false, "");
    });
}

void TitleMainWindow::LoginSuccess() {
    if (TitleUIManager* ui = TitleUIManager::Instance()) ui->TitleTransition();
}

void TitleMainWindow::OnClick_Menu() {
    // The menu asks only for IsCanIn, so unlike the start it can open before the SDK has started.
    if (!IsCanIn) return;
    auto openMenu = [] {
        if (TitleUIManager* ui = TitleUIManager::Instance()) ui->Open<TitleMenuWindow>();
    };
    if (IsLocalRun()) {
        openMenu();
        return;
    }
    Connections().ConnectionInTitle(openMenu);
}
