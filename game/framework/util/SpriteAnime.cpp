/*
 * Advances the animation by a timer: Update collects delta time, steps one frame when FrameTime is
 * reached, and ends a run through Stop, which shows Default and zeroes the counters.
 */
#include "game/framework/util/SpriteAnime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

LUMORA_REGISTER(SpriteAnime);

void SpriteAnime::Show(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* sr = spriteRenderer.get()) sr->sprite = sprite;
}

void SpriteAnime::Play() {
    Stop();
    isPlaying_ = true;
}

void SpriteAnime::Stop() {
    isPlaying_ = false;
    Show(Default);
    nowFrame = 0;
    nowFrameTime = 0;
}

void SpriteAnime::Start() {
    Show(Default);
    if (PlayOnAwake) Play();
}

void SpriteAnime::Update() {
    if (!isPlaying_ || sprites.empty() || !(nowFrameTime < FrameTime)) return;
    nowFrameTime += engine::Time::deltaTime();
    if (nowFrameTime < FrameTime) return;
    ++nowFrame;
    nowFrameTime = 0;
    // With three sprites, nowFrame 1 and 2 show a sprite and 3 ends the run.
    if (nowFrame < static_cast<int>(sprites.size())) Show(sprites[static_cast<size_t>(nowFrame)]);
    else Stop();
    // Stop has just cleared isPlaying_, so a loop must set it again.
    if (IsLoop && !isPlaying_) {
        Stop();
        isPlaying_ = true;
    }
}
