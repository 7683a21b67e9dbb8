/*
 * Declares a mission row that counts down from its target's count to 0, where it is clear. The
 * methods are virtual so that a row with another way of counting can replace them.
 */
#pragma once
// One row of the mission panel: the target's icon and how many are still to go.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/puzzle/stage/TargetData.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine
class PuzzleStageData;

class MissionTargetItem : public engine::Behaviour {
public:
    TargetData targetData;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> imageIcon;

    virtual void SetCurrentValue(int value);
    // IsClear and AddValue read the count through this, so an override changes them too.
    virtual int CurrentValue() const { return currentValue; }
    virtual void Init(const TargetData& target, const PuzzleStageData* sData);
    virtual void InitWhenPuzzleStart() {}
    virtual bool IsClear() const { return CurrentValue() <= 0; }
    virtual void ClearImmediate() { SetCurrentValue(0); }
    virtual void SetValue(int value, bool isAnimation);
    virtual void AddValue(int value, bool isAnimation);
    // The total comes from the target and stays put while the row counts, so progress can be
    // worked out from both.
    int MaxValue() const { return targetData.Count; }
    static std::string GetTargetSprite(DeleteTarget target);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("text", text);
        v("imageIcon", imageIcon);
    }

protected:
    int currentValue = 0;
};
