#include "game/meta/PendingWindowNotice.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/meta/MapUIManager.h"

bool PendingWindowNotice::Exists(BaseUIManager* ui, const std::string& windowName) {
    // The island looks its templates up in folders of their own.
    if (auto* map = dynamic_cast<MapUIManager*>(ui)) return map->HasWindow(windowName);
    return engine::Resources::FindFile("UI/" + windowName, engine::Prefab::Extensions()).has_value();
}

WindowBase* PendingWindowNotice::Open(BaseUIManager* ui, const std::string& windowName,
                                      std::shared_ptr<WindowParameter> para, NoParameterDel onGoOn) {
    if (!ui) return nullptr;
    if (Exists(ui, windowName)) {
        if (auto* map = dynamic_cast<MapUIManager*>(ui)) return map->OpenOrPlaceholder(windowName, std::move(para));
        return ui->Open(windowName, std::move(para));
    }
    engine::Log::Info("not built yet: " + windowName);
    // The window's name goes in the text: most names are too long for the title bar.
    const std::string title = engine::text::Localization::Get("準備中");
    const std::string text = windowName + "\n" + engine::text::Localization::Get("この画面は準備中です");
    if (onGoOn)
        ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(title, text, TextWindowType::ButtonYesAndNo,
                                                                std::move(onGoOn)));
    else
        ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(title, text, TextWindowType::ButtonOK, NoParameterDel()));
    return nullptr;
}
