#pragma once
// The score number of the heads-up display; it counts up toward a new total.
#include "game/puzzle_view/hud/SpriteNumber.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SpriteNumber;

class ScoreView : public engine::Behaviour {
public:
    engine::Ref<SpriteNumber> spriteNumber;

    virtual void InitView();
    virtual void SetScore(int value);
    virtual int GetStarCount() const { return 3; }
    // The number shown now (while it counts up) and the one it counts toward.
    int ViewValue() const;
    int CurrentValue() const;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("spriteNumber", spriteNumber);
    }
};
