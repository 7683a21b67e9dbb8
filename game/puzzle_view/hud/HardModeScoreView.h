#pragma once
// The score of a hard-mode play: the number, a bar toward the third star's score and the
// three stars placed along it at their scores, switched on as the shown score reaches them.
#include "game/puzzle_view/hud/HMUIStar.h"
#include "engine/ui/Slider.h"
#include "game/puzzle_view/hud/ScoreView.h"

#include <array>
#include <vector>

namespace engine {
class Slider;
}
class HMUIStar;

class HardModeScoreView : public ScoreView {
public:
    float sliderMaxWidth = 230;
    engine::Ref<HMUIStar> star1;
    engine::Ref<HMUIStar> star2;
    engine::Ref<HMUIStar> star3;
    engine::Ref<engine::Slider> slider;
    std::array<int, 3> targetScore{0, 0, 180};
    int lastvalue = 0;

    void InitView() override;
    void SetScore(int value) override;
    int GetStarCount() const override;
    void Update() override;

    // Sets the star scores (fewer than three, or a top score of 0, leaves the bar out).
    void SetTargets(const std::vector<int>& scores);
    // The bar and the star positions need three stars and a top score above 0.
    bool HasBar() const { return hasBar_; }

    template <class V>
    void Fields(V& v) {
        ScoreView::Fields(v);
        v("sliderMaxWidth", sliderMaxWidth);
        v("star1", star1);
        v("star2", star2);
        v("star3", star3);
        v("slider", slider);
    }

private:
    HMUIStar* Star(int i) const;
    int starTargets_ = 3;
    bool hasBar_ = true;
    int shownDrawn_ = 0;
};
