/*
 * Drives the title scene through the engine's Awake, Start and Update calls, which do nothing more
 * once Awake has found that the layout sits in another scene. Start sets up the UI, shows the
 * message that belongs to the last server answer and begins the music from the callback of
 * LoadLocalManifest. Update counts titleAniTime down and then hands the main window its IsCanIn
 * flag once. Callbacks that need this component hold an engine::Ref to it and test it first,
 * because they may run after it is gone.
 */
#include "game/framework/scenes/TitleManager.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Localization.h"
#include "engine/text/Replace.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/net/HTTP.h"
#include "game/data/net/LocalData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/scenes/TitleMainWindow.h"
#include "game/framework/scenes/TitleUIManager.h"
#include "game/framework/scenes/TransferAccount.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/framework/util/CameraSetting.h"
#include "game/services/LocalPushManager.h"
#include "game/services/OrvaneResManager.h"
#include "game/services/SNSConnect.h"
#include "platform/gameservices/GameServices.h"

#include <vector>

LUMORA_REGISTER(TitleManager);

namespace {

std::string L(std::string_view japanese) { return engine::text::Localization::Get(japanese); }

// Keeps empty parts and returns at least one part: "a@b" gives "a" and "b", "@b" gives "" and "b",
// and an empty text gives one empty part. MessageFor depends on this when it counts the parts.
std::vector<std::string> SplitAt(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

// Overwrites both flags without reading them, and runs onEnd before it returns.
void TitleManager::CheckAniOffMode(NoParameterDel onEnd) {
    LocalData::SetIsAniOffMode(true);
    LocalData::SetIsAniOffMode_Puzzle(true);
    if (onEnd) onEnd();
}

TitleManager::Message TitleManager::MessageFor(RESPONSE_STATE state, const std::string& maintenanceText) {
    switch (state) {
        case RESPONSE_STATE::MAINTENENCE: {
            // The server writes line breaks as the two characters "\n", and may give its
            // own title before an "@".
            Message m{L("メンテナンス"), engine::text::ReplaceAll(maintenanceText, "\\n", "\n")};
            // The text is divided only when it holds exactly one "@": "A@B" becomes title A with
            // text B, while "A@B@C" makes three parts and stays whole under the default title.
            std::vector<std::string> parts = SplitAt(m.text, '@');
            if (parts.size() == 2) {
                // An empty title part would leave the notice unshown; keep ours then.
                if (!parts[0].empty()) m.title = parts[0];
                m.text = parts[1];
            }
            return m;
        }
        case RESPONSE_STATE::VERSION_UPDATE:
            return {L("アップデート報告"), L("最新のバージョンに アップデートを お願いいたします")};
        case RESPONSE_STATE::FORCE_TO_TITLE:
            return {L("エラー"), L("予期せぬエラーが 発生しました タイトル画面に戻ります")};
        case RESPONSE_STATE::INVALID_UUID:
            return {L("引き継ぎ完了"),
                    L("この端末のプレイヤー データは 他の端末に 引き継がれました 新規にゲームを始めます")};
        case RESPONSE_STATE::NO_RESPONSE:
            return {L("通信エラー"), L("タイムアウトしました 通信環境をご確認の上 再度お試しください")};
        // The empty title tells ShowLastResponseMessage that this state needs no dialog.
        default: return {};
    }
}

// --- creation ------------------------------------------------------------------------------

bool TitleManager::InTitleScene() const {
    const engine::Scene* scene = gameObject()->scene();
    return scene && scene->name == SceneSwitch::SceneName(SceneSwitch::SceneID::Title);
}

void TitleManager::Awake() {
    // The title's layout is also used on its own (window and dialog tests); the driver
    // only drives the title scene itself.
    driving_ = InTitleScene();
    if (!driving_) return;
    SignInGameServices();
    if (auto* setting = engine::FindObjectOfType<CameraSetting>()) setting->Init(engine::Camera::main());
}

// Signs in only when the stored flag equals LOGIN_VALUE; a missing entry reads as "" and ends the
// method. The configuration is passed in and the service activated before Authenticate is called.
// Its result is only logged, so nothing in the title waits for it.
void TitleManager::SignInGameServices() {
    if (engine::Prefs::GetString(LOGIN_KEY, "") != LOGIN_VALUE) return;
    platform::GameServices::ClientConfiguration config;
    platform::GameServices::InitializeInstance(config);
    platform::GameServices::Activate();
    platform::GameServices::Authenticate([](bool success) {
        if (success) engine::Log::Info("Login Success");
    });
}

// --- start -------------------------------------------------------------------------------

void TitleManager::Start() {
    if (!driving_) return;
    AssetLoader::Instance()->ClearResources(AssetLoader::Type::CommonResources);
    SceneSwitch::Instance()->Init();
    TitleUIManager* ui = engine::FindObjectOfType<TitleUIManager>();
    if (ui) ui->Init();
    // The publisher's SDKs start once the title has drawn its first frame.
    StartCoroutine(StartPublisherSDK());
    if (!LocalData::IsUserCreated()) {
        // No game account here, so no social-network login may stay linked to it.
        std::shared_ptr<SNSConnect> sns = SNSConnect::Create();
        sns->Init(nullptr);
        sns->OnNoAccount();
    }
    // Without a TitleUIManager no main window is opened here, and Update then finds nothing to
    // hand the flag to.
    if (ui) {
        mainWindow = ui->OpenMainWindow();
        ui->FadeOut();
    }
    ShowLastResponseMessage();
    Quarn::LocalPushManager::Instance()->OnAppStart();
    engine::Ref<TitleManager> self(this);
    AssetLoader::Instance()->LoadLocalManifest([self] {
        if (TitleManager* t = self.get()) t->PlayTitleBGM();
    });
}

// The co_await returns control until the next frame, so Ensure does not run inside Start.
engine::Routine TitleManager::StartPublisherSDK() {
    co_await engine::NextFrame{};
    OrvaneResManager::Ensure();
}

void TitleManager::ShowLastResponseMessage() {
    const RESPONSE_STATE state = DataManager::LastResponseState;
    if (state == RESPONSE_STATE::INVALID_UUID) {
        // The account lives on another device now: this one starts over as a new player.
        engine::Log::Info("--------Delete Player Info----------");
        // This comes before the UI lookup, so the wipe depends neither on the dialog being shown
        // nor on the player confirming it.
        TransferAccount::WipeAllPreferences();
    }
    // HTTP::Instance() is used only when the object exists. Otherwise the text is empty, and a
    // maintenance state still gets the default title, with an empty body.
    const std::string maintenance = HTTP::IsExist() ? HTTP::Instance()->MaintainenceTime : std::string();
    Message m = MessageFor(state, maintenance);
    if (m.title.empty()) return;
    TitleUIManager* ui = TitleUIManager::Instance();
    if (!ui) return;
    engine::Ref<TitleManager> self(this);
    ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(m.title, m.text, TextWindowType::ButtonOK, [self] {
        if (TitleManager* t = self.get()) t->OnClick_Ok();
    }));
}

void TitleManager::OnClick_Ok() {
    // OK leads somewhere only after a version update answer; for the other messages the tap has no
    // further effect here.
    if (DataManager::LastResponseState != RESPONSE_STATE::VERSION_UPDATE) return;
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android:
            engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
            break;
        case engine::RuntimePlatform::IPhonePlayer: {
            // The store page comes from the settings, and an empty entry opens nothing.
            const std::string page = engine::Settings::GetString("links.appStore");
            if (!page.empty()) engine::Application::OpenURL(page);
            break;
        }
        default: break;
    }
}

// Requests the title music, then looks again after LOCAL_BGM_WAIT (0.5 seconds). If the audio
// source has a clip by then it is left alone; if not, the built-in clip is loaded, and played only
// when loading gave one. The delayed lambda captures nothing and fetches SoundManager anew, so it
// works without this component.
void TitleManager::PlayTitleBGM() {
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->PlayBGM(BGM::Title, false);
    AutoTimer::Instance()->AddDelay(LOCAL_BGM_WAIT, [] {
        SoundManager* s = SoundManager::Instance();
        engine::AudioSource* music = s ? s->BGMSource() : nullptr;
        if (!music || music->clip()) return;
        engine::Log::Info("player loacl bgm");
        music->SetClip(engine::Resources::Load<engine::AudioClip>(LOCAL_TITLE_BGM));
        if (music->clip()) music->Play();
    });
    if (LocalData::IsUserCreated()) CheckAniOffMode(nullptr);
}

// --- each frame ------------------------------------------------------------------------------

void TitleManager::Update() {
    if (!driving_) return;
    // The frame that brings the timer to zero still returns, so taps are allowed one frame later
    // at the earliest. With 1.5 seconds and steps of 0.5, three frames count down and the fourth
    // sets IsCanIn.
    if (titleAniTime > 0) {
        titleAniTime -= engine::Time::deltaTime();
        return;
    }
    // canInGiven_ is set only once a live window was found, so a missing window is looked for
    // again on the next frame. After that IsCanIn is not written here again.
    if (canInGiven_) return;
    if (TitleMainWindow* w = mainWindow.get()) {
        w->IsCanIn = true;
        canInGiven_ = true;
    }
}
