#pragma once
// Something that answers a tap with a voice.
class IVoicePlay {
public:
    virtual ~IVoicePlay() = default;
    virtual void VoicePlay() = 0;
};
