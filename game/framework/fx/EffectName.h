/*
 * Supplies the effect pool and its configuration rows with one shared set of keys. Every member
 * has its number written out, so the order of the lines carries no meaning, and a new member can
 * stand anywhere as long as its number is unused; 0 to 99 are taken. Renumbering a member would
 * make stored rows select a different effect. A zero value means Test1, which is also the name a
 * fresh EffectPrefabData row starts with.
 */
#pragma once
// The identity of an effect; the number is stored in the scenes' configuration. None is
// 62, not 0. Reached as EffectManager::Name.
#include <cstdint>

enum class EffectManagerName : int32_t {
    Test1 = 0, NormalPieceDelete = 1, ChartRemove = 2, ChartRedRemove = 3, ChartGoldRemove = 4,
    Rock1Remove = 5, Rock2Remove = 6, Rock3Remove = 7, RockStrongbox1Remove = 8, RockStrongbox2Remove = 9,
    RockItemRemove = 10, ColorBombLine = 11, ColorBombPieceEffect = 12, GimmickPieceRemove = 13,
    LineBombBullet = 14, ColorBomb_Effect1 = 15, ColorBomb_Effect2 = 16, ColorBombGenerate = 17,
    PieceEffect = 18, BombGenerate = 19, RockStrongbox3Remove = 20, ReadyGoLogo = 21, FailedLogo = 22,
    ClearLogo = 23, HitEffect = 24, ShuffleCutin = 25, LastBounsCutin = 26, HitEnemyEffect = 27,
    PassiveSkillSelectPoint = 28, EnemySkillSelectPoint = 29, Chara_Tears = 30, BombSynthesizeEffect = 31,
    BreakSamllRock = 32, GaugeFx = 33, SkillCutin1 = 34, SkillCutin2 = 35, SkillCutin3 = 36,
    SkillCharge = 37, SkillCharge2 = 38, SkillCharge3 = 39, FlyToUIEffect = 40, BarrelGet = 41,
    BarrelRedGet = 42, CompassGet = 43, KeyGet = 44, ChartIn_01 = 45, ChartIn_02 = 46, ChartIn_03 = 47,
    WrappingBombGenerate = 48, WrappingBombRemove = 49, CrossBombGenerate = 50, CrossBombRemove = 51,
    Chart_HP3Remove = 52, Chart_HP2Remove = 53, Chart_HP1Remove = 54, Item_ColorBombDeploy = 55,
    Item_CrossBombDeploy = 56, Item_Scoop = 57, SkillBtn_Effect = 58, PauseShellIN = 59, ItemShellIN = 60,
    MapObjAppear_Normal = 61, None = 62, WaterSpray = 63, PlayerSingEffect = 64, SkillCutin_Cat_1 = 65,
    // The cat cut-ins do not form one run: cat 1 is 65, cats 2 to 10 are 69 to 77 and cats 11 to
    // 20 are 89 to 98. One base plus the cat number therefore fails: 64 + 1 gives 65, but 64 + 2
    // gives 66, which is PieceMove_Hor.
    PieceMove_Hor = 66, PieceMove_Ver = 67, MapObjDisappear_Normal = 68, SkillCutin_Cat_2 = 69,
    SkillCutin_Cat_3 = 70, SkillCutin_Cat_4 = 71, SkillCutin_Cat_5 = 72, SkillCutin_Cat_6 = 73,
    SkillCutin_Cat_7 = 74, SkillCutin_Cat_8 = 75, SkillCutin_Cat_9 = 76, SkillCutin_Cat_10 = 77,
    ContinueEffect = 78, GroundPiece_Remove_HP1 = 79, GroundPiece_Remove_HP2 = 80, FlowerFlyEffect = 81,
    ParterreDamage = 82, LastBouns_CoinBag = 83, LastBouns_Coin = 84, BigRock_Damge_hp2 = 85,
    BigRock_Damge_hp1 = 86, ScoreUpBonus_Damage = 87, ScoreUpBonus_Break = 88, SkillCutin_Cat_11 = 89,
    SkillCutin_Cat_12 = 90, SkillCutin_Cat_13 = 91, SkillCutin_Cat_14 = 92, SkillCutin_Cat_15 = 93,
    SkillCutin_Cat_16 = 94, SkillCutin_Cat_17 = 95, SkillCutin_Cat_18 = 96, SkillCutin_Cat_19 = 97,
    SkillCutin_Cat_20 = 98, Map3DMood = 99,
};
