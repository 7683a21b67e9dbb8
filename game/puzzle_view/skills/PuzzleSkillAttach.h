#pragma once
// Puts the skill side of the puzzle into the puzzle scene where its layout does not carry
// it yet: the partner cat's display and its picture on the heads-up display, the skill and
// scoop buttons, and the board mask once the board is built. Made by a scene-load listener
// for the "Puzzle" scene; whatever the scene or the display already has is used as it is.
#include "engine/core/Component.h"

class PuzzleSkillAttach : public engine::Behaviour {
public:
    static constexpr const char* CatDisplayPath = "UI/PuzzleCat/PuzzleCatDisplay";
    static constexpr const char* CatViewPath = "UI/PuzzleCat/PuzzleCatView";
    static constexpr const char* SkillButtonPath = "UI/Puzzle/SkillButton";
    static constexpr const char* ScoopButtonPath = "UI/Puzzle/SkillScoopButton";
    // The stencil of the board mask.
    static constexpr int BoardStencil = 3;

    // Registers the scene-load listener (once per engine run; kept across engine resets).
    static void Install();

    void Awake() override;
    void Update() override;
    // The board's hooks into this scene's cat display and coin bag end with the scene.
    void OnDestroy() override;

    bool IsHudAttached() const { return hudDone_; }
    bool IsMaskBuilt() const { return maskDone_; }

private:
    void AttachCatDisplay();
    bool AttachHud();
    bool BuildMask();
    bool hudDone_ = false;
    bool maskDone_ = false;
};
