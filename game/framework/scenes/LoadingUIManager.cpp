/*
 * Registers the scene's window manager in g_loading and lends the asset loader a view of the
 * loading window. The loader calls FindLoadingWindow and gets back callbacks for text, percentage
 * and slider, so it need not know the window's class. Init has to run first, as it sets both the
 * instance and this hook.
 */
#include "game/framework/scenes/LoadingUIManager.h"

#include "game/data/assets/AssetLoader.h"
#include "game/framework/scenes/LoadingMainWindow.h"

LUMORA_REGISTER(LoadingUIManager);

namespace {

engine::Ref<LoadingUIManager> g_loading;

// What the download routine drives: the open loading window of this scene, if any.
AssetLoader::DownloadView FindLoadingWindow() {
    AssetLoader::DownloadView view;
    LoadingUIManager* ui = LoadingUIManager::Instance();
    LoadingMainWindow* found = ui ? ui->GetWindow<LoadingMainWindow>() : nullptr;
    // With no manager or no open window the view goes back with none of its callbacks set here.
    if (!found) return view;
    engine::Ref<LoadingMainWindow> w(found);
    // Each callback checks its Ref, so reports that arrive after the window has gone are dropped.
    view.SetLoadingText = [w](const std::string& txt) {
        if (w) w->SetLoadingText(txt);
    };
    view.SetLoadingPercent = [w](float percent) {
        if (w) w->SetLoadingText(percent);
    };
    view.EnableSlider = [w](bool on) {
        if (w) w->EnableSlider(on);
    };
    return view;
}

}  // namespace

LoadingUIManager* LoadingUIManager::Instance() { return g_loading.get(); }

void LoadingUIManager::Init() {
    // While a manager is registered, a further Init changes nothing.
    if (g_loading) return;
    g_loading = this;
    BaseUIManager::Init();
    AssetLoader::FindLoadingWindow = &FindLoadingWindow;
}

void LoadingUIManager::OpenMainWindow() { Open<LoadingMainWindow>(std::make_shared<WindowParameter>(false)); }
