/*
 * Ties a change of the character display to the life of a pooled effect: Play asks for the cut-in
 * and Release asks for the idle pose. Both skip the display when there is none, and the base class
 * still does its part.
 */
#include "game/puzzle_view/effects/Live2DEffectCutin.h"

#include "game/island/dress/Live2DCharaManager.h"
#include "game/puzzle_view/live2DPuzzleCatControl.h"

LUMORA_REGISTER(Live2DEffectCutin);

void Live2DEffectCutin::Play(Callback cb) {
    EffectBase::Play(std::move(cb));
    if (Live2DCharaManager* display = Live2DCharaManager::Instance()) {
        // Cat 7 is asked for as "107", while Release uses the plain "7".
        const int cat = live2DPuzzleCatControl::CatID();
        // Without a cat the display is asked for no character, which changes nothing.
        display->PlayAni(AniName, cat == -1 ? std::string("-1") : std::to_string(cat + 100), 0.1f);
    }
}

void Live2DEffectCutin::Release() {
    if (Live2DCharaManager* display = Live2DCharaManager::Instance())
        display->PlayAni(Live2DCharaManager::Ani_Cat_Idle, std::to_string(live2DPuzzleCatControl::CatID()), 0.1f);
    EffectBase::Release();
}
