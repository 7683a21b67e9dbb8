/*
 * Wires one cat row so that its label and its tap handler agree with the cat's take status. SetUp
 * clears the button, hands the cat and the callback to the inner CatListItem, and lets
 * UpdateCatSnackStatus install one handler: unlock, already treated, or pass the tap on. The
 * handlers run later, so they look up the row and the managers at tap time.
 */
#include "game/meta/TakeCatListIcon.h"

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/data/requests/Connections.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextAndPictWindow.h"
#include "game/meta/MapTakeCatWindow.h"

LUMORA_REGISTER(TakeCatListIcon);

namespace {

std::string L(std::string_view japanese) { return engine::text::Localization::Get(japanese); }

}  // namespace

void TakeCatListIcon::SetUp(std::shared_ptr<CharacterList> cat, CatListItem::ClickDel onClick) {
    // UpdateCatSnackStatus only adds a listener. Without this, a row set up a second time would
    // also run the handler of its former cat.
    if (_Button) _Button->onClick.RemoveAllListeners();
    if (_CatListItem) _CatListItem->Setup(cat, std::move(onClick));
    UpdateCatSnackStatus(cat);
}

void TakeCatListIcon::ShowLabel(bool show, const std::string& text) {
    if (!_Level) return;
    _Level->text = text;
    // The text sits inside the label object, so the parent is switched and not the text alone.
    if (engine::Transform* label = _Level->transform()->parent()) label->gameObject()->SetActive(show);
}

void TakeCatListIcon::UpdateCatSnackStatus(const std::shared_ptr<CharacterList>& cat) {
    if (!cat || !_Button) return;
    // The handlers reach the row through this Ref and test it for null at each tap, instead of
    // capturing a bare this.
    engine::Ref<TakeCatListIcon> self(this);
    // Reads the sprite when the window opens, so an icon that changed after SetUp is shown as it
    // is then.
    auto picture = [self]() -> std::shared_ptr<engine::Sprite> {
        TakeCatListIcon* row = self.get();
        return row && row->_CatListItem && row->_CatListItem->imgIcon ? row->_CatListItem->imgIcon->sprite : nullptr;
    };
    const auto status = cat->TakeStatus();
    // The lock is tested before is_set, so a locked cat that is also set still offers the unlock.
    if (status == LumoraProject::CatSnackStatus::IN_ROCK || status == LumoraProject::CatSnackStatus::LOCK) {
        ShowLabel(true, L("ロック"));
        // The id and the finished text are copied into the handler, which therefore does not keep
        // the cat record.
        const int catID = cat->master_id;
        const std::string text = engine::text::Format(L("{0}のロックを解除しますか?"), cat->Name());
        _Button->onClick.AddListener([picture, catID, text] {
            BaseUIManager* ui = BaseUIManager::Instance();
            if (!ui) return;
            // OK only: the row changes once the new cat list is stored.
            ui->Open<TextAndPictWindow>(std::make_shared<ToTextAndPictWindowPara>(
                MapTakeCatWindow::TITLE(), text, picture(), TextWindowType::ButtonOK, NoParameterDel([catID] {
                    // Unlocking means giving the cat the status NONE: written locally when the run
                    // uses local data, asked of the server otherwise, also when there is no
                    // DataManager.
                    DataManager* dm = DataManager::Instance();
                    if (dm && dm->IsUseLocalData())
                        MapTakeCatWindow::TakeCatToPuzzleLocally(catID, LumoraProject::CatSnackStatus::NONE, nullptr);
                    else
                        Connections().RequestTakeCatToPuzzle(catID, nullptr, LumoraProject::CatSnackStatus::NONE);
                })));
        });
        return;
    }
    if (cat->is_set) {
        ShowLabel(true, L("選択中"));
        _Button->onClick.AddListener([picture] {
            if (BaseUIManager* ui = BaseUIManager::Instance())
                ui->Open<TextAndPictWindow>(std::make_shared<ToTextAndPictWindowPara>(
                    MapTakeCatWindow::TITLE(), L("既におやつをあげています"), picture(), TextWindowType::ButtonOK,
                    NoParameterDel()));
        });
        return;
    }
    ShowLabel(false, "");
    _Button->onClick.AddListener([self] {
        if (TakeCatListIcon* row = self.get(); row && row->_CatListItem) row->_CatListItem->OnClick_Add();
    });
}
