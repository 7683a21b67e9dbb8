#pragma once
// A tapped cat mews in its master row's voice, at most once per cooldown.
#include "engine/core/Component.h"
#include "game/island/IVoicePlay.h"

class Character;

class CatVoicePlay : public engine::Behaviour, public IVoicePlay {
public:
    float voiceCooldown = 1.5f;
    float nowVoiceCooldown = 0;
    engine::Ref<Character> chara;

    void VoicePlay() override;
    void Update() override;
    void OnMouseUpAsButton() override { VoicePlay(); }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("voiceCooldown", voiceCooldown);
    }
};
