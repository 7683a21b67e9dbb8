/*
 * Installs the scene's tester as the live instance and, where NDEBUG is defined, overwrites its
 * switches with neutral values, from Awake and again from Init.
 */
#include "game/puzzle/PuzzleTester.h"

#include "engine/core/Reflection.h"

LUMORA_REGISTER(PuzzleTester);

void PuzzleTester::Awake() {
    instance_ = this;
    if (!SwitchesAllowed()) Neutralise();
}

void PuzzleTester::Init() {
    instance_ = this;
    if (!SwitchesAllowed()) Neutralise();
    // These stay editor-only in every build of ours.
    IsFreeReplace = IsFreeReplace && SwitchesAllowed();
    // Cleared in debug builds too, unlike the switches on either side.
    IsUseTestSkillData = false;
    IsUseTestEnemySkillData = false;
    IsUseTestItem = IsUseTestItem && SwitchesAllowed();
}

void PuzzleTester::Neutralise() {
    ScoreMul = 1;
    IsFreeReplace = false;
    IsUseTestSkillData = false;
    IsUseTestEnemySkillData = false;
    IsUseTestItem = false;
    IsShowStatueTest = false;
    SmallEventType = ::SmallEventType::None;
    // The member starts as true, so neutral has to be set explicitly.
    IsHardMode = false;
}
