/*
 * Runs the buttons of the title menu. The transfer and cache buttons store a follow-up in
 * m_NewOnCloseAniEnd and close the menu, and OnCloseAniEnd runs it when the animation is over; the
 * terms page opens without closing the menu. After a yes in the check dialog, CacheClear empties
 * the loaded resources, bundles and image folders and shows a done dialog, whose closing
 * initialises AssetLoader again.
 */
#include "game/framework/scenes/TitleMenuWindow.h"

#include "engine/assets/BundleCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/data/assets/AssetBundleProcessor.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/assets/ImageLocalCache.h"
#include "game/data/net/LocalData.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/framework/scenes/TitleTransferDataWindow.h"
#include "game/framework/scenes/TitleUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/framework/util/GlobalSettings.h"
#include "game/services/OrvaneResManager.h"
#include "game/services/ToWebViewWindowPara.h"
#include "game/services/WebViewWindow.h"

LUMORA_REGISTER(TitleMenuWindow);

namespace {
std::string L(std::string_view japanese) { return engine::text::Localization::Get(japanese); }
// Seconds before the asset services' objects go, after their bundles were unloaded.
constexpr float DESTROY_ASSET_SERVICES_DELAY = 0.2f;
}  // namespace

// The texts are looked up again for each new menu. TITLE_TERMS is static, so it is assigned in the
// body and shared by all menus.
TitleMenuWindow::TitleMenuWindow()
    : TITLE_IN_COMMON(L("キャッシュクリア")),
      TEXT_IN_COMMON_CHECK(L("本当にクリアしますか")),
      TEXT_IN_CONMMON_DONE(L("キャッシュをクリアしました")) {
    TITLE_TERMS = L("利用規約");
}

void TitleMenuWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(std::move(p));
    // The button is hidden when the manager does not exist yet as well as when its flag is off.
    // The flag is read once per opening, so a later change shows the next time the menu opens.
    OrvaneResManager* orvane = OrvaneResManager::instance();
    if (engine::GameObject* button = myBtn_DataTransfer.get())
        button->SetActive(orvane && orvane->myIsDataTransfer.load());
}

void TitleMenuWindow::OnCloseAniEnd() {
    RunFollowUp(m_NewOnCloseAniEnd);
    WindowBase::OnCloseAniEnd();
}

void TitleMenuWindow::OnClick_Close() { CloseWindow(); }

void TitleMenuWindow::OnClick_Transfer() {
    m_NewOnCloseAniEnd = [] {
        if (TitleUIManager* ui = TitleUIManager::Instance()) ui->Open<TitleTransferDataWindow>();
    };
    CloseWindow();
}

void TitleMenuWindow::OnClick_Cache() {
    // The texts are captured by value, since the dialog and its answer come after the menu has
    // closed and must not reach back into it.
    m_NewOnCloseAniEnd = [title = TITLE_IN_COMMON, check = TEXT_IN_COMMON_CHECK, done = TEXT_IN_CONMMON_DONE] {
        TitleUIManager* ui = TitleUIManager::Instance();
        if (!ui) return;
        ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(title, check, TextWindowType::ButtonYesAndNo,
                                                                BoolParameterDel([title, done](bool yes) {
                                                                    if (!yes) return;
                                                                    engine::Log::Info("Cache Clear");
                                                                    CacheClear(title, done);
                                                                })));
    };
    CloseWindow();
}

void TitleMenuWindow::OnClick_Terms() {
    if (TitleUIManager* ui = TitleUIManager::Instance())
        ui->Open<WebViewWindow>(
            std::make_shared<ToWebViewWindowPara>(TITLE_TERMS, GlobalSettings::GetStaticPageURL(WebViewKind::Kiyaku)));
}

void TitleMenuWindow::OnClick_AniOff() {}

void TitleMenuWindow::CacheClear(const std::string& title, const std::string& text) {
    AssetLoader* loader = AssetLoader::Instance();
    for (AssetLoader::Type t : {AssetLoader::Type::ADVResources, AssetLoader::Type::CommonResources,
                                AssetLoader::Type::Live2DResources, AssetLoader::Type::MapResources,
                                AssetLoader::Type::PuzzleResources, AssetLoader::Type::Unspecified,
                                AssetLoader::Type::Model3d})
        loader->ClearResources(t);
    // The existence check keeps the clean-up from creating a processor only to empty it.
    if (AssetBundleProcessor::IsExistNoCreate()) AssetBundleProcessor::Instance()->UnloadAssetBundles();
    // Both are made again on their next use, with nothing of the old caches.
    AutoTimer::Instance()->AddDelay(DESTROY_ASSET_SERVICES_DELAY, [] {
        // Both checks are made again here because either object may have gone during the delay.
        if (AssetLoader::IsExistNoCreate()) engine::Object::Destroy(AssetLoader::Instance()->gameObject());
        if (AssetBundleProcessor::IsExistNoCreate())
            engine::Object::Destroy(AssetBundleProcessor::Instance()->gameObject());
    });
    AssetBundleProcessor::SetAssetBundleVersion(AssetBundleProcessor::DEFAULT_VERSION);
    // The result is only logged; the folders below are deleted and the dialog is shown either way.
    const bool cleared = engine::Caching::ClearCache();
    engine::Log::Info("-----------ClearCache------------");
    engine::Log::Info(cleared ? "true" : "false");
    ImageDownloader::ImageLocalCache::OldDeleteDataFolder(LocalData::NameImageFolder);
    ImageDownloader::ImageLocalCache::DeleteDataFolder("");

    // Without a UI the caches are cleared all the same, but the dialog is left out and with it the
    // Init call in its OnClose.
    TitleUIManager* ui = TitleUIManager::Instance();
    if (!ui) return;
    auto done = std::make_shared<ToTextWindowPara>(title, text, TextWindowType::ButtonOK, NoParameterDel{});
    // Init waits for the dialog to close. The OK button itself has an empty action, so this
    // handler carries the whole next step.
    done->OnClose = [] { AssetLoader::Instance()->Init(); };
    ui->Open<TextWindow>(done);
}
