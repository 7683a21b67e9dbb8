#pragma once
// The score number of the heads-up display; it counts up toward a new total.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class ScoreView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> spriteNumber;
    float AniSpeed = 0.2f;

    virtual void InitView();
    virtual void SetScore(int value);
    virtual int GetStarCount() const { return 3; }
    int ViewValue() const { return static_cast<int>(shown_ + 0.5f); }
    int CurrentValue() const { return current_; }
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("spriteNumber", spriteNumber);
        v("AniSpeed", AniSpeed);
    }

private:
    void Draw();
    int current_ = 0;
    float shown_ = 0;
};
