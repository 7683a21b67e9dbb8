#pragma once
// Deletion sounds that climb in pitch while deletions follow each other within a second,
// and start low again after a pause. At most one deletion sound per 6 ms.
#include <cstdint>

enum class SE : int32_t;

class ComboSEPlayer {
public:
    int now_combo = 0;
    float _resetMaxTime = 1;
    float _resetTime = 0;
    float minTime = 0.006f;
    float lastDeleteTime = -1;

    void OnPieceDelete();
    // The sound of a combo step: PieceDelete, then Comb1 to Comb5 (and Comb5 from then on).
    static SE SoundOfStep(int step);
    // Once per board frame.
    void Update(float deltaTime);
};
