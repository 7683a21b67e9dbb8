/*
 * Fills a list row from one cat record and passes taps back to the list that set it up. Setup
 * stores the record and callback first, so the callback can read Data from the row it receives.
 */
#include "game/meta/CatListItem.h"

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"

LUMORA_REGISTER(CatListItem);

void CatListItem::Setup(std::shared_ptr<CharacterList> data, ClickDel onClick) {
    Data = std::move(data);
    onClick_ = std::move(onClick);
    // With a null record the row keeps its earlier pictures and text, though Data and the callback
    // are already replaced.
    if (!Data) return;
    LoadCatIcon(imgIcon.get(), Data->master_id);
    if (txtLv) txtLv->text = engine::text::Format("Lv.{0}", Data->level);
    if (objMood) objMood->SetActive(Data->bonus_level == 10);
    // Stays 0 when no user record is loaded, so a cat with a nonzero id gets no favourite mark.
    int favorite = 0;
    if (DataManager* dm = DataManager::Instance(); dm && dm->IsDataExist<UserInfo>())
        if (auto user = dm->GetData<UserInfo>()) favorite = user->favorite_id;
    if (objIconFavorite) objIconFavorite->SetActive(Data->master_id == favorite);
}

void CatListItem::LoadCatIcon(engine::Image* image, int catID) {
    if (!image) return;
    // Kept so that a load that leaves the sprite null can be undone below.
    std::shared_ptr<engine::Sprite> before = image->sprite;
    ResourcesLoader::Instance()->LoadCharaIconSprite(image, catID);
    if (!image->sprite) image->sprite = before;
}

void CatListItem::OnClick_Add() {
    if (onClick_) onClick_(this);
}
