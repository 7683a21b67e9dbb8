/*
 * Runs the wait between the opening of the loading window and the change of scene. OnOpenBeforeAni
 * resets the display and starts one of two coroutines, the bundle download or the plain wait, and
 * both end in OnDLOver, which leads to GoToMap once no story is playing. Update only moves the
 * timers and the dots; the visible text is rebuilt by the SetLoadingText calls, so a new tip or
 * dot shows with the next progress report.
 */
#include "game/framework/scenes/LoadingMainWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/data/assets/AssetBundleProcessor.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/scenes/LoadingManager.h"
#include "game/framework/scenes/LoadingUIManager.h"
#include "game/framework/util/Helper.h"

#include <algorithm>

LUMORA_REGISTER(LoadingMainWindow);

const std::vector<std::string> LoadingMainWindow::loadingTexts = {
    "パズル 準備中",     "ねこ 食事中",         "ねこ 冒険中",       "ねこ ブラッシング中", "コテージ 建設中",
    "ヤシの木 生育中",   "井戸 掘削中",         "花の種 散布中",     "石像 設置中",         "秘宝 埋蔵中",
    "砂浜 清掃中",       "洞窟 探検中",         "ボトルメール 漂流中", "ねこダンス 練習中",   "缶バッチ 製造中",
    "新ねこ 計画中",     "新エリア 鋭意準備中", "漂流者 準備ＯＫ",
};

void LoadingMainWindow::SetLoadingText(float prec) {
    // GetLoadingText may set point back to one dot. point is read only when it is appended, so a
    // new tip appears with its single dot in the same text.
    if (_text) _text->text = engine::text::Format("{0:F2}", prec) + "%\n" + GetLoadingText() + point + "\n";
    if (slider) slider->SetValue(prec / 100.0f);
}

void LoadingMainWindow::SetLoadingText(const std::string& txt) {
    // The tip is not shown here, but its timer moves on as if it were.
    GetLoadingText();
    if (_text) _text->text = txt + "\n" + engine::text::Localization::Get("しばらくお待ちください") + point + "\n";
}

void LoadingMainWindow::EnableSlider(bool enable) {
    // The bar shows when the download pass begins.
    if (enable)
        if (LoadingManager* m = LoadingManager::Instance()) m->OnDownloadStart();
    if (!slider) return;
    // Switching the parent takes everything grouped with the bar along; a slider without a parent
    // is switched by itself.
    engine::Transform* parent = slider->transform()->parent();
    engine::GameObject* shown = parent ? parent->gameObject() : slider->gameObject();
    shown->SetActive(enable);
}

std::string LoadingMainWindow::GetLoadingText() {
    // The timer starts at 999, above the limit of 4, so the first call draws a tip. After that the
    // same tip comes back until Update has counted from 0 to 4 seconds again.
    if (_now_time < _mix_time) return nowText;
    _now_time = 0;
    // The last tip is kept for the end.
    const int index = Helper::RandomRange(0, static_cast<int>(loadingTexts.size()) - 1);
    nowText = loadingTexts[static_cast<size_t>(index)];
    point = ".";
    return nowText;
}

void LoadingMainWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    if (slider) slider->SetValue(0);
    if (_assetText) _assetText->text.clear();
    // Passing false only hides the bar; LoadingManager hears of a download when the call comes
    // with true.
    EnableSlider(false);

    DataManager* dm = DataManager::Instance();
    if (dm && dm->UseAssetBundle()) {
        // The version label is filled for server types other than HonbanServer; there it stays
        // empty, as cleared above.
        if (_assetText && dm->ServerType != ServerType::HonbanServer)
            _assetText->text = "asset ver : " + AssetBundleProcessor::SERVER_VERSION + "\n" +
                               std::string(ServerTypeName(dm->ServerType));
        // The download may end after this window is gone, so its callback holds a Ref and checks
        // it before calling OnDLOver.
        engine::Ref<LoadingMainWindow> self(this);
        StartCoroutine(AssetLoader::Instance()->AssetBundleDL(
            [self] {
                if (LoadingMainWindow* w = self.get()) w->OnDLOver();
            },
            nullptr));
        // Leaving here keeps WaitAndFinish from starting too, which would call OnDLOver a second
        // time.
        return;
    }
    AssetBundleProcessor::SaveAssetVersion();
    // Without bundles the master tables are the built-in ones; the island waits for them.
    if (dm && !dm->isLoadedMasterData && !dm->LoadMasterData())
        engine::Log::Error("LoadingMainWindow : the built-in master tables could not be read");
    // The box has its text from the first frame, as on the download road; the bar stays
    // hidden, since nothing is downloaded.
    SetLoadingText(0.0f);
    StartCoroutine(WaitAndFinish());
}

engine::Routine LoadingMainWindow::WaitAndFinish() {
    constexpr float wait = 1.0f;
    float waited = 0;
    while (waited < wait) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
        SetLoadingText(std::min(waited / wait, 1.0f) * 100.0f);
    }
    OnDLOver();
}

void LoadingMainWindow::OnOpen(std::shared_ptr<WindowParameter>) {
    if (!_text) engine::Log::Error("_text == null");
}

void LoadingMainWindow::Update() {
    const float dt = engine::Time::deltaTime();
    // Counting stops at the limit, so an expired tip simply waits for the next GetLoadingText call
    // to replace it.
    if (_now_time < _mix_time) _now_time += dt;
    if (_now_point_time < _mix_point_time) {
        _now_point_time += dt;
    } else {
        _now_point_time = 0;
        // The dots go from one to two to three and back to one. The final branch also turns the
        // empty initial value into a single dot, on the first Update, since the step timer starts
        // above its limit as well.
        if (point == ".") point = "..";
        else if (point == "..") point = "...";
        else point = ".";
    }
}

void LoadingMainWindow::OnDLOver() {
    // A story playing over the download is watched to its end first.
    engine::Ref<LoadingMainWindow> self(this);
    auto go = [self] {
        if (LoadingMainWindow* w = self.get()) w->GoToMap();
    };
    // AfterStory may run go at once or keep it for later, which is why go reaches the window
    // through a Ref. Without a LoadingManager there is no story to wait for.
    if (LoadingManager* m = LoadingManager::Instance()) m->AfterStory(go);
    else go();
}

void LoadingMainWindow::GoToMap() {
    if (_text) _text->text = "100.00%\n" + loadingTexts.back();
    // leave captures nothing of the window, so it can still run at the end of the fade whatever
    // has become of the window.
    auto leave = [] {
        if (AssetLoader::IsExistNoCreate()) AssetLoader::Instance()->ClearResources(AssetLoader::Type::Unspecified);
        DataManager* dm = DataManager::Instance();
        const bool stageTest = dm && dm->IsInStageTestMode;
        if (SceneSwitch* s = SceneSwitch::Instance())
            s->ChangeScene(stageTest ? SceneSwitch::SceneID::StageTest : SceneSwitch::SceneID::Map, nullptr);
    };
    // The scene change is handed to the fade as its callback; without a UI manager it happens
    // immediately.
    if (LoadingUIManager* ui = LoadingUIManager::Instance()) ui->FadeIn(leave);
    else leave();
    // The newer bundle version on the server has now been taken.
    if (DataManager* dm = DataManager::Instance()) dm->SetIsHadNewVerAssetBundleOnServer(false);
}
