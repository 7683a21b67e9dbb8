#pragma once
// The move or time limit on the heads-up display.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Text;
}
class LimitMoveCount;

class LimitView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> moveCountNum;
    engine::Ref<engine::Text> timeText;
    std::unique_ptr<LimitMoveCount> limiter;

    LimitView();
    ~LimitView() override;

    void Init(int count, bool isTimeLimit);
    bool IsTimePuzzle() const;
    bool IsOver() const;
    int GetRemainingMoveCount() const;
    void Add(int count);
    void Sub(bool isNormalSub, int count);
    void Set(int count);
    void SetIsStopUIUpdate(bool stop);
    // 1 to 5 left, or a time limit with at most 10 seconds left; never at 0.
    bool IsLastMinute() const;
    static bool IsLastMinute(bool isTime, int count);
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("moveCountNum", moveCountNum);
        v("timeText", timeText);
    }
};
