/*
 * Shows a hard-mode score as a number, a bar and three stars. InitView clears all three, reads the
 * star scores from the stage data and hands them to SetTargets, which takes the third score as the
 * full length of the bar. Update then moves the bar and lights the stars by the number on show,
 * not by the score last set, and GetStarCount reads the result back from the stars.
 */
#include "game/puzzle_view/hud/HardModeScoreView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/meta/HMStageData.h"
#include "game/puzzle_view/hud/HMUIStar.h"

#include <algorithm>

LUMORA_REGISTER(HardModeScoreView);

HMUIStar* HardModeScoreView::Star(int i) const {
    switch (i) {
        case 0: return star1.get();
        case 1: return star2.get();
        default: return star3.get();
    }
}

void HardModeScoreView::InitView() {
    if (slider) slider->SetValueWithoutNotify(0);
    for (int i = 0; i < 3; ++i)
        if (HMUIStar* s = Star(i)) s->Set(false);
    std::vector<int> scores;
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    auto m = dm ? dm->MapToPuzzleData : nullptr;
    // Takes the first three star scores. Missing stage data leaves the list empty, and SetTargets
    // then turns the bar off.
    if (m && m->HardMode_StageData && m->HardMode_StageData->Stage)
        for (const auto& star : m->HardMode_StageData->Stage->score)
            if (star && scores.size() < 3) scores.push_back(star->target_score);
    SetTargets(scores);
    lastvalue = 0;
    shownDrawn_ = 0;
    ScoreView::InitView();
}

void HardModeScoreView::SetTargets(const std::vector<int>& scores) {
    starTargets_ = static_cast<int>(std::min<size_t>(scores.size(), 3));
    // Slots past the given scores keep their old values, so readers must stay below starTargets_.
    for (int i = 0; i < starTargets_; ++i) targetScore[i] = scores[i];
    // Without three stars and a top score the bar has nothing to measure against: it stays
    // empty and the stars keep their places, but stars given still switch on.
    hasBar_ = starTargets_ == 3 && targetScore[2] > 0;
    if (!hasBar_) {
        engine::Log::Warning("hard-mode score view: " + std::to_string(starTargets_) +
                             " star scores, top score " + std::to_string(starTargets_ == 3 ? targetScore[2] : 0) +
                             "; the bar is left out");
        return;
    }
    for (int i = 0; i < 3; ++i) {
        HMUIStar* s = Star(i);
        auto* rt = s ? dynamic_cast<engine::RectTransform*>(s->transform()) : nullptr;
        if (!rt) continue;
        const engine::Vector2 p = rt->anchoredPosition();
        // Scores of 100, 200 and 400 on a width of 230 put the stars at 57.5, 115 and 230.
        rt->SetAnchoredPosition({static_cast<float>(targetScore[i]) / static_cast<float>(targetScore[2]) * sliderMaxWidth, p.y});
    }
}

void HardModeScoreView::SetScore(int value) {
    lastvalue = value;
    ScoreView::SetScore(value);
}

void HardModeScoreView::Update() {
    // Follows the shown number until it has drawn the value it counts toward, so a star
    // whose score is exactly the final score lights up too.
    const int shown = ViewValue();
    if (shownDrawn_ == shown) return;
    shownDrawn_ = shown;
    if (hasBar_ && slider) slider->SetValueWithoutNotify(static_cast<float>(shown) / static_cast<float>(targetScore[2]));
    // Stars are switched on here but not off again; InitView is what clears them.
    for (int i = 0; i < starTargets_; ++i)
        if (HMUIStar* s = Star(i); s && !s->IsOn() && shown >= targetScore[i]) s->Set(true);
}

int HardModeScoreView::GetStarCount() const {
    // The highest lit star decides, whatever the lower ones show.
    if (star3 && star3->IsOn()) return 3;
    if (star2 && star2->IsOn()) return 2;
    if (star1 && star1->IsOn()) return 1;
    return 0;
}
