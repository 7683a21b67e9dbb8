/*
 * Shows one row of data and, when a playable row is tapped, closes the other windows and starts
 * the replay of its story. Setup must run before a tap means anything, because OnClick_Item works
 * from the stored copy of the data. The first replay ever goes through a tutorial window, whose
 * callback starts the story instead.
 */
#include "game/island/ReplayStoryItem.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/master/TutorialWindowMaster.h"
#include "game/data/net/LocalData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/island/CharacterList.h"
#include "game/island/MapStoryFlow.h"

LUMORA_REGISTER(ReplayStoryItem);

void ReplayStoryItem::Awake() {
    TEXT_CANT_PLAY = engine::text::Localization::Get("タスクをクリアしよう");
    TEXT_ONLE_COMMENT = engine::text::Localization::Get("現在公開されている物語はここまでです");
}

void ReplayStoryItem::Setup(const ReplayStoryItemData& data) {
    // Setup may come before the engine has called Awake, so the texts are fetched here if still
    // missing.
    if (TEXT_CANT_PLAY.empty()) Awake();
    Data = data;
    if (data.isOnlyStr) {
        if (objAll) objAll->SetActive(false);
        if (txtComment) {
            txtComment->gameObject()->SetActive(true);
            txtComment->text = TEXT_ONLE_COMMENT;
        }
        return;
    }
    // Sets again what the text-only branch switched off, so a row can be filled anew with either
    // kind of data.
    if (objAll) objAll->SetActive(true);
    if (imgIcon) ResourcesLoader::Instance()->LoadCharaIconSprite(imgIcon.get(), data.sex);
    if (txtStoryName) {
        // Titles may name cats ("#cat_4name#"): shown with the player's names for them.
        txtStoryName->text = CharacterList::FetchCatName(data.story_name);
        txtStoryName->gameObject()->SetActive(data.isPlay);
    }
    // Cover and comment appear exactly when the title is hidden: a locked story does not give its
    // name away.
    if (objCover) objCover->SetActive(!data.isPlay);
    if (txtComment) {
        txtComment->gameObject()->SetActive(!data.isPlay);
        txtComment->text = TEXT_CANT_PLAY;
    }
}

void ReplayStoryItem::OnClick_Item() {
    if (Data.isOnlyStr || !Data.isPlay) return;
    // The main map window stays open; the rest close, which can include the one holding this row.
    if (BaseUIManager* ui = BaseUIManager::Instance())
        for (WindowBase* w : ui->NowOpenWindows())
            if (w->WindowName() != "MapMainWindow") w->CloseWindow();
    MapStoryFlow* flow = MapStoryFlow::Find();
    if (!flow) return;
    // The callback below runs later, when the flow or this row may be gone. It therefore captures
    // a checked reference and a copy of the id, not this.
    engine::Ref<MapStoryFlow> f(flow);
    const int id = Data.story_id;
    if (LocalData::isFirstTimeReplayStory()) {
        // Cleared before the guide is looked for, so a missing guide row also uses up the first
        // time, and the story starts directly.
        LocalData::SetisFirstTimeReplayStory(false);
        // Without its guide row the guide cannot open, and its close would never come.
        DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
        const bool hasGuide = dm && dm->IsListExist<TutorialWindowMaster>() &&
                              dm->GetDataFromList<TutorialWindowMaster>([](const TutorialWindowMaster& r) {
                                  return r.id == TUTORIAL_FIRST_REPLAY;
                              });
        if (BaseUIManager* ui = BaseUIManager::Instance(); ui && hasGuide) {
            ui->ShowTutorialWindow(
                TUTORIAL_FIRST_REPLAY,
                [f, id] {
                    if (f) f->ReplayADV(id);
                },
                nullptr);
            // The callback starts the replay; going on would start it a second time.
            return;
        }
    }
    flow->ReplayADV(id);
}
