/*
 * Opens the size prompt with onClosed tied to the end of its closing; after false, the caller must
 * go on without that callback.
 */
#include "game/data/assets/AssetDLSizeWindow.h"

#include "game/framework/ui/BaseUIManager.h"

LUMORA_REGISTER(AssetDLSizeWindow);

bool AssetDLSizeWindow::OpenPrompt(const std::string& title, const std::string& text, NoParameterDel onClosed) {
    BaseUIManager* ui = BaseUIManager::Instance();
    if (!ui) return false;
    auto para = std::make_shared<AssetDLSizeWindowPara>(title, text);
    para->OnCloseAniEnd = std::move(onClosed);
    return ui->Open<AssetDLSizeWindow>(para) != nullptr;
}
