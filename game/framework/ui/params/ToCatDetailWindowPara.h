#pragma once
// MapCatDetailWindow: the cat, whether the player owns it and the tab to show.

#include "game/framework/ui/WindowParameter.h"

class ToCatDetailWindowPara : public WindowParameter {
public:
    enum class KindTable : int { CatInfo = 0, CatDressed = 1, CatStory = 2, NonOwner = 3 };
    ToCatDetailWindowPara(int catID, bool isOwner, KindTable state) : CatID(catID), IsOwner(isOwner), TableState(state) {}
    int CatID = 0;
    bool IsOwner = false;
    KindTable TableState = KindTable::CatInfo;
};
