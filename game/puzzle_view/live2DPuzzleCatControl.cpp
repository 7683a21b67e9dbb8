/*
 * Runs the partner cat's entrance and switches its picture on and off. PlayCatJumpInAnime hides
 * the animated display, dresses the small cat, starts the animator and then hands the rest to
 * AutoTimer: the sound after 0.25 s and, with the default MiniCatLiveTime, the animated cat's
 * start at 0.6 s. The cat's id comes from the puzzle data in DataManager.
 */
#include "game/puzzle_view/live2DPuzzleCatControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/island/dress/Live2DCharaManager.h"
#include "game/puzzle_view/effects/PuzzleSE.h"

#include <string>

LUMORA_REGISTER(live2DPuzzleCatControl);

namespace {
constexpr const char* kJumpInState = "CatJumpIn";
}

void live2DPuzzleCatControl::Awake() { TakeRawImage(); }

void live2DPuzzleCatControl::TakeRawImage() {
    // Looked up again by each user, so Show also works before Awake has run; a reference that is
    // already set is kept.
    if (!rawImage) rawImage = GetComponent<engine::RawImage>();
}

int live2DPuzzleCatControl::CatID() {
    DataManager* dm = DataManager::Instance();
    const auto data = dm ? dm->MtPData() : nullptr;
    // Callers compare with -1, so a missing manager and missing data both read as no partner.
    return data ? data->GetCatID() : -1;
}

void live2DPuzzleCatControl::PlayCatJumpInAnime() {
    TakeRawImage();
    if (Live2DCharaManager* display = Live2DCharaManager::Instance()) display->Hide();
    const int catID = CatID();
    // The small cat that jumps in is the partner's own icon.
    if (engine::Transform* mini = transform()->Find("MiniCat"); mini && catID > 0)
        if (auto* image = mini->gameObject()->GetComponent<engine::Image>())
            if (auto icon = ResourcesLoader::Instance()->GetCharaIconSprite(catID)) image->sprite = icon;
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetEnabled(true);
        animator->Play(kJumpInState, 0, 0);
    }
    AutoTimer* timer = AutoTimer::Instance();
    // Without a timer the animator still runs, but neither the sound nor the display's start
    // animation follows.
    if (!timer) return;
    // Without a partner the small cat has no one to be and stays silent.
    if (catID != -1) timer->AddDelay(CatJumpInSoundDelay, [] { PuzzleSE::Play(PuzzleSE::CatJumpIn, true); });
    // The id is captured by value and the component is not captured at all, so the callback can
    // still run after this object is gone; the display is looked up only when the time comes.
    timer->AddDelay(MiniCatLiveTime, [catID] {
        if (Live2DCharaManager* display = Live2DCharaManager::Instance())
            display->PlayAni(Live2DCharaManager::Ani_Cat_Start, std::to_string(catID), 0.1f);
    });
}

void live2DPuzzleCatControl::Show(bool enable) {
    TakeRawImage();
    if (auto* raw = rawImage.get()) raw->SetEnabled(enable);
}
