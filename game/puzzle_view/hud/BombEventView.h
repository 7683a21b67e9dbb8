#pragma once
// The small-event counter: in a bomb event it counts the cross, wrapping and colour bombs
// deleted until the last bonus stops the statistics.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/puzzle/PieceType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class BombEventView : public engine::Behaviour {
public:
    enum class EType : int { NoEvent = 0, BombEvent = 1, ScoreEvent = 2 };

    int count = 0;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::Image> bomb_icon;
    engine::Ref<engine::Image> score_icon;
    bool IsStopStatistics = false;
    EType NowEvent = EType::NoEvent;

    void Init(bool isSmallEvent, ::SmallEventType smallEventType);
    void AddBomb(PieceType pt);
    void SetScore(int score);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("text", text);
        v("bg", bg);
        v("bomb_icon", bomb_icon);
        v("score_icon", score_icon);
    }
};
