#include "game/meta/PendingWindowNotice.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"

bool PendingWindowNotice::Exists(const std::string& windowName) {
    return engine::Resources::FindFile("UI/" + windowName, engine::Prefab::Extensions()).has_value();
}

WindowBase* PendingWindowNotice::Open(BaseUIManager* ui, const std::string& windowName,
                                      std::shared_ptr<WindowParameter> para, NoParameterDel onGoOn) {
    if (!ui) return nullptr;
    if (Exists(windowName)) return ui->Open(windowName, std::move(para));
    engine::Log::Info("not built yet: " + windowName);
    const std::string text = engine::text::Localization::Get("この画面は準備中です");
    if (onGoOn)
        ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(windowName, text, TextWindowType::ButtonYesAndNo,
                                                                std::move(onGoOn)));
    else
        ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(windowName, text, TextWindowType::ButtonOK, NoParameterDel()));
    return nullptr;
}
