/*
 * Shows one cat's details on an info tab and a dress tab, and plays that cat's animations through
 * Live2DCharaManager. Opening takes the cat id from the window parameter, fills the texts, sets up
 * the dress table and starts listening for data updates. While it listens, a new equipment list
 * refreshes the dress table. Both closing and destruction end the listening.
 */
#include "game/meta/MapCatDetailWindow.h"

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/framework/util/Helper.h"
#include "game/island/CharacterList.h"
#include "game/island/dress/CatDressedTable.h"
#include "game/island/dress/Live2DCharaManager.h"

LUMORA_REGISTER(MapCatDetailWindow);

void MapCatDetailWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    auto para = ParameterAs<ToCatDetailWindowPara>();
    // Without a parameter the id is 0, and the lookups below run with that.
    catID_ = para ? para->CatID : 0;
    DataManager* dm = DataManager::Instance();
    const auto owned = dm && dm->IsListExist<CharacterList>()
                           ? dm->GetDataFromList<CharacterList>([this](const CharacterList& c) { return c.master_id == catID_; })
                           : nullptr;
    const auto master = dm && dm->IsListExist<MasterCharacter>()
                            ? dm->GetDataFromList<MasterCharacter>([this](const MasterCharacter& c) { return c.id == catID_; })
                            : nullptr;
    // The player's own record gives the name first, then the master entry; with neither the text
    // is cleared.
    if (txtName) txtName->text = owned ? owned->Name() : master ? master->name : std::string();
    // Level and score bonus are shown only for an owned cat.
    if (txtInfo)
        txtInfo->text = owned ? engine::text::Format(engine::text::Localization::Get("Lv.{0}  スコアボーナス +{1}%"), owned->level,
                                                     CharacterList::ValueCharaBonus<int>(catID_))
                              : std::string();
    if (auto* table = dressedTable.get()) table->Init(catID_, this);
    // The flag keeps a repeated opening from adding the same listener twice.
    if (!listening_) {
        EventManager::Instance()->AddListener(this, &MapCatDetailWindow::OnDataUpdate);
        listening_ = true;
    }
    ShowTab(para ? para->TableState : ToCatDetailWindowPara::KindTable::CatInfo);
    if (Live2DCharaManager* display = Live2DCharaManager::Instance())
        display->PlayAni(Live2DCharaManager::Ani_Cat_Idle, std::to_string(catID_));
}

void MapCatDetailWindow::ShowTab(ToCatDetailWindowPara::KindTable tab) {
    // Any tab other than CatDressed shows the info page, so exactly one of the two is active.
    const bool dressed = tab == ToCatDetailWindowPara::KindTable::CatDressed;
    if (tabInfo) tabInfo->SetActive(!dressed);
    if (tabDressed) tabDressed->SetActive(dressed);
}

void MapCatDetailWindow::OnDataUpdate(const DataUpdateEventArgs& e) {
    // Updates from other requests are ignored, as only the equipment list changes what the table
    // shows.
    if (e.Api == ApiDefine::character_equip_list)
        if (auto* table = dressedTable.get()) table->UpdateList();
}

void MapCatDetailWindow::OnClick_Chara() {
    Live2DCharaManager* display = Live2DCharaManager::Instance();
    if (!display) return;
    // The number picks one of the tap animations by filling the placeholder in Ani_On_Click.
    const int n = Helper::RandomRange(1, display->CatAnimationValue + 1);
    display->PlayAni(engine::text::Format(Live2DCharaManager::Ani_On_Click, n), std::to_string(catID_));
}

// Can be called repeatedly: the flag makes the second call, from OnDestroy after a normal close,
// do nothing.
void MapCatDetailWindow::StopListening() {
    if (!listening_) return;
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &MapCatDetailWindow::OnDataUpdate);
    listening_ = false;
}

void MapCatDetailWindow::OnCloseBeforeAni() {
    StopListening();
    WindowBase::OnCloseBeforeAni();
}

void MapCatDetailWindow::OnDestroy() {
    // Covers a window destroyed without having gone through OnCloseBeforeAni, whose listener would
    // otherwise stay registered.
    StopListening();
    WindowBase::OnDestroy();
}

void MapCatDetailWindow::OpenExchangeOffice() {
    BaseUIManager* ui = BaseUIManager::Instance();
    // If the exchange office window is already there, this window stays open and nothing else
    // happens.
    if (!ui || ui->GetWindow("MapExchangeOfficeWindow")) return;
    // The callback is set before CloseWindow so that it is in place when the closing animation
    // ends. It captures nothing and fetches the manager again, so it does not depend on this
    // window still existing. Without a parameter the window closes and no notice follows.
    if (auto para = Parameter())
        para->OnCloseAniEnd = [] {
            // The exchange office is not built yet: a notice names it.
            if (BaseUIManager* m = BaseUIManager::Instance())
                m->Open<TextWindow>(std::make_shared<ToTextWindowPara>(engine::text::Localization::Get("交換所"),
                                                                       engine::text::Localization::Get("交換所はじゅんび中です"),
                                                                       TextWindowType::ButtonOK, NoParameterDel{}));
        };
    CloseWindow();
}
