#pragma once
// A hit-point bar: a hit moves the bar at once (eased), and the red bar beneath catches up
// about a second later.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

class HPBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> redBar;
    engine::Ref<engine::Image> bar;
    float maxHp = 0;
    float nowHp = 0;
    float viewHp = 0;
    float viewRedHp = 0;
    bool isUpdateRedBar = false;

    float NowHp() const { return nowHp; }
    float MaxHp() const { return maxHp; }
    bool IsHpZero() const { return nowHp <= 0; }

    void Init(float maxHp);
    void AddHp(float value);
    void UpdateImageSize();
    void UpdateRedBar();
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("redBar", redBar);
        v("bar", bar);
    }

private:
    int redDelay_ = -1;
};
