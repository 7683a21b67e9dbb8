/*
 * Holds the frames, timing and play state of one sprite animation. Start shows Default and may
 * begin playing, and Update then moves nowFrame on.
 */
#pragma once
// A frame-by-frame sprite animation. Default stands for frame 0, so the sequence shown
// is Default, sprites[1], ..., the last sprite (sprites[0] is never shown).
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <vector>

class SpriteAnime : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::shared_ptr<engine::Sprite> Default;
    float FrameTime = 0.1f;
    // May be left unset; Show then looks it up on the same object.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    int nowFrame = 0;
    // Seconds spent on the current frame. It restarts at 0 without carrying the excess: 0.12
    // against a FrameTime of 0.1 drops 0.02.
    float nowFrameTime = 0;
    bool IsLoop = true;
    bool PlayOnAwake = true;

    bool IsPlaying() const { return isPlaying_; }
    void Play();
    void Stop();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("sprites", sprites);
        v("Default", Default);
        v("FrameTime", FrameTime);
        v("spriteRenderer", spriteRenderer);
        v("nowFrame", nowFrame);
        v("nowFrameTime", nowFrameTime);
        v("IsLoop", IsLoop);
        v("PlayOnAwake", PlayOnAwake);
    }

    void Start() override;
    void Update() override;

private:
    void Show(const std::shared_ptr<engine::Sprite>& sprite);
    // Not passed to Fields, unlike the counters.
    bool isPlaying_ = false;
};
