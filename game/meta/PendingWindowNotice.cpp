/*
 * Opens a window by name or shows a text notice in its place. Open asks Exists first: a window
 * that exists is opened by the manager, otherwise Title and Text fill a TextWindow. A MapUIManager
 * handles both the check and the opening itself, because its templates are spread over more
 * folders than UI/.
 */
#include "game/meta/PendingWindowNotice.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/params/ToStarShortageWindowPara.h"
#include "game/meta/MapUIManager.h"

#include <string_view>
#include <utility>

namespace {

// What the player calls each window, in the words of its button or its own title.
constexpr std::pair<std::string_view, std::string_view> kTitles[] = {
    {"AdvertisementsHandler", "動画広告"},
    {"AllClearWindow", "全ステージクリア"},
    {"BigEventWindow", "イベント"},
    {"CollectionWindow", "コレクション"},
    {"HardModeWindow", "ハードモード"},
    {"ItemPurchaseWindow", "アイテム購入"},
    {"MapBottleMailWindow", "ボトルメール"},
    {"MapBuyHeartWindow", "ハート"},
    {"MapCatInfoWindow", "ねこ"},
    {"MapExchangeOfficeWindow", "交換所"},
    {"MapHeartShortageWindow", "ハートが足りません"},
    {"MapLoginBonusStampWindow", "スタンプカード"},
    {"MapLoginBonusWindow", "ログインボーナス"},
    {"MapMenuWindow", "メニュー"},
    {"MapPresentWindow", "プレゼント"},
    {"MapStageWindiow", "ステージ"},
    {"MapStarShortageWindow", "星の入手方法"},
    {"MapStartAdventureWindow", "ぼうけん"},
    {"MapTakeCatWindow", "つれていく"},
    {"MapTaskWindow", "タスク"},
    {"MiddleEventWindow", "イベント"},
    {"PersonalCoinSaleWindow", "特別セール"},
    {"PlayGameWindow", "記録"},
    {"ScoreResetWindow", "スコアリセット"},
    {"SetHeartBonusWindow", "ハートボーナス"},
    {"SmallEventWindow", "イベント"},
    {"UserNewsWindow", "お知らせ"},
    {"WebViewWindow", "お知らせ"},
};

}  // namespace

std::string PendingWindowNotice::Title(const std::string& windowName, const std::shared_ptr<WindowParameter>& para) {
    // The cast gives null for a null parameter or one of another type, and both go on to the
    // table, as does an empty star title.
    if (auto star = std::dynamic_pointer_cast<ToStarShortageWindowPara>(para); star && !star->Title.empty())
        return star->Title;
    // The match is exact, so a key must be spelled as callers pass it: "MapStageWindiow" finds
    // "ステージ", while "MapStageWindow" would end at the general title.
    for (const auto& [name, title] : kTitles)
        if (name == windowName) return engine::text::Localization::Get(title);
    return engine::text::Localization::Get("準備中");
}

std::string PendingWindowNotice::Text() { return engine::text::Localization::Get("この画面は準備中です"); }

bool PendingWindowNotice::Exists(BaseUIManager* ui, const std::string& windowName) {
    // The island looks its templates up in folders of their own.
    if (auto* map = dynamic_cast<MapUIManager*>(ui)) return map->HasWindow(windowName);
    return engine::Resources::FindFile("UI/" + windowName, engine::Prefab::Extensions()).has_value();
}

WindowBase* PendingWindowNotice::Open(BaseUIManager* ui, const std::string& windowName,
                                      std::shared_ptr<WindowParameter> para, NoParameterDel onGoOn) {
    if (!ui) return nullptr;
    if (Exists(ui, windowName)) {
        // onGoOn is not passed on for a window that exists; only the parameter reaches it.
        if (auto* map = dynamic_cast<MapUIManager*>(ui)) return map->OpenOrPlaceholder(windowName, std::move(para));
        return ui->Open(windowName, std::move(para));
    }
    engine::Log::Info("not built yet: " + windowName);
    // para is still whole here, since the moves above sit in branches that return.
    const std::string title = Title(windowName, para);
    // An empty callback leaves nothing to choose, so that notice has only an OK button.
    if (onGoOn)
        ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(title, Text(), TextWindowType::ButtonYesAndNo,
                                                                std::move(onGoOn)));
    else
        ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(title, Text(), TextWindowType::ButtonOK, NoParameterDel()));
    // The notice's own window is not handed back, so callers must accept null even after something
    // has opened.
    return nullptr;
}
