#pragma once
// The fall, landing and skill-point sounds, each at most once per 6 ms: many pieces
// landing in one frame give one sound.
class PieceSEPlayer {
public:
    float minTime = 0.006f;
    float lastPieceFallSETime = -1;
    float lastPieceFallOverSETime = -1;
    float lastAddSkillPointSETime = -1;

    void PlayPieceFallSE();
    void PlayPieceFallOverSE();
    void PlayAddSkillPointSE();
};
