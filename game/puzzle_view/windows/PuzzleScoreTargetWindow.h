/*
 * Declares the widgets that Fields exposes by name and that OnOpenBeforeAni then writes in one
 * pass. Most of them are optional, as the code tests a reference or a list size before using it.
 */
#pragma once
// The score-target window of cat and hard-mode puzzles: the cat's score bonus with its
// badges, and in hard mode the three star scores with the stars reached so far.
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/core/GameObject.h"
#include "game/framework/ui/WindowBase.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

class PuzzleScoreTargetWindow : public WindowBase {
public:
    engine::Ref<engine::Text> txtBonus;
    engine::Ref<engine::GameObject> objsCatPuzzle;
    engine::Ref<engine::GameObject> objsHardPuzzle;
    engine::Ref<engine::GameObject> objEquipBonus;
    engine::Ref<engine::GameObject> objMoodBonus;
    engine::Ref<engine::GameObject> objHeartBonus;
    // Indexed by the user's sex minus one. All are switched off on opening and at most one is
    // switched on again.
    std::vector<engine::Ref<engine::GameObject>> objsCharaIcon;
    // Runs parallel to valuesScore: index j in both belongs to star j of the hard-mode stage, so
    // their order must match.
    std::vector<engine::Ref<engine::GameObject>> objsClearIcon;
    std::vector<engine::Ref<engine::Text>> valuesScore;
    engine::Ref<engine::Image> imgIconMood;
    // Only the first picture is used, for the Good mood.
    std::vector<std::shared_ptr<engine::Sprite>> pictsMood;
    // Format with one slot, {0}, for the bonus number. The constructor sets it from the localized
    // text, and Fields leaves it out.
    std::string TEXT_BONUS;

    PuzzleScoreTargetWindow();
    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("txtBonus", txtBonus);
        v("objsCatPuzzle", objsCatPuzzle);
        v("objsHardPuzzle", objsHardPuzzle);
        v("objEquipBonus", objEquipBonus);
        v("objMoodBonus", objMoodBonus);
        v("objHeartBonus", objHeartBonus);
        v("objsCharaIcon", objsCharaIcon);
        v("objsClearIcon", objsClearIcon);
        v("valuesScore", valuesScore);
        v("imgIconMood", imgIconMood);
        v("pictsMood", pictsMood);
    }
};
