#pragma once
// The partner cat's picture on the puzzle screen: shows or hides it, and plays the small
// cat's jump-in when the stage begins, after which the animated cat shows again.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class RawImage;
}  // namespace engine

class live2DPuzzleCatControl : public engine::Behaviour {
public:
    float MiniCatLiveTime = 0.6f;
    // The jump-in's sound plays as the small cat lands, a moment after it sets off.
    static constexpr float CatJumpInSoundDelay = 0.25f;
    float CatStartAnimeTime = 1.0f;  // read by nothing
    engine::Ref<engine::RawImage> rawImage;

    // At the end of Ready-Go.
    void PlayCatJumpInAnime();
    void Show(bool enable);
    // The puzzle's cat (-1 without one).
    static int CatID();

    void Awake() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("MiniCatLiveTime", MiniCatLiveTime);
        v("CatStartAnimeTime", CatStartAnimeTime);
        v("rawImage", rawImage);
    }

private:
    void TakeRawImage();
};
