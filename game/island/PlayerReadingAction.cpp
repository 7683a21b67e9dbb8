/*
 * Shows the book on entry and hides it in Quit, so each Enter needs its Quit; a character without
 * that child reads all the same, with just the clip.
 */
#include "game/island/PlayerReadingAction.h"

#include "game/framework/util/Helper.h"
#include "game/island/CharaActionData.h"
#include "game/island/Character.h"

void PlayerReadingAction::Enter() {
    if (Character* c = chara()) {
        book = Helper::FindChild(c, c->transform(), "book");
        if (engine::GameObject* b = book.get()) b->SetActive(true);
    }
    if (CharaActionData* d = playerAData()) _time = d->Reading_time.Get();
    Play(Clip::Reading, 0.05f);
}

ActionStateBase::Para PlayerReadingAction::Quit() {
    if (engine::GameObject* b = book.get()) b->SetActive(false);
    return ActionStateBase::Quit();
}
