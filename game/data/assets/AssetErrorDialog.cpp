/*
 * Shows the asset layer's failure message through Override when one is set, otherwise in a window
 * of the current UI manager.
 */
#include "game/data/assets/AssetErrorDialog.h"

#include "engine/core/Log.h"

#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"

bool AssetErrorDialog::Open(const std::string& title, const std::string& text, NoParameterDel onClosed) {
    // The override's answer is final: when it returns false, the window below is not tried and
    // nothing is logged here.
    if (Override) return Override(title, text, std::move(onClosed));
    if (BaseUIManager* ui = BaseUIManager::Instance()) {
        auto para = std::make_shared<ToTextWindowPara>(title, text, TextWindowType::ButtonOK, nullptr, std::move(onClosed));
        // Shown also over another open dialog: this one ends the flow.
        if (ui->Open<TextWindow>(para, true)) return true;
    }
    engine::Log::Error("AssetErrorDialog: no dialog for " + title + " / " + text);
    return false;
}
