#pragma once
// The board's timing values (swap, fall, delete delay, checks, hints, skills) and the piece
// sprite paths. A scene component of the puzzle scene; the live one is Values.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/util/LayerData.h"
#include "game/puzzle/Item.h"
#include "game/puzzle/PieceColor.h"

#include <string>

class PuzzleBaseSetting : public engine::Behaviour {
public:
    static inline engine::Ref<PuzzleBaseSetting> Values;

    float Exchange_Piece_Time = 0.26f;
    float Piece_Fall_Speed = 2.3f;
    float Piece_Fall_Max_Speed = 20;
    float Piece_EdgeFall_SpeedMul = 1.414f;
    float Piece_Fall_Acceleration = 7;
    float Piece_Delete_Delay_Time = 0.36f;
    float Shuffle_Check_Delay_Time = 0.36f;
    float Show_Hit_Delay_Time = 1.2f;
    float StripeBorderBombDelete_Delay_Time = 0.04f;
    float LastBouns_ChangePiece_Time = 0.1f;
    bool Debug_IsChangePieceName_ = true;
    float Skill_DelayTime_BeforePieceDelete = 0.5f;
    float Skill_DelayTime_AfterPieceDelete = 0.5f;
    float SupportSkill_DelayTime_BeforePieceDelete = 2.5f;
    LayerData TopLayer{"Top", 100};

    // Becomes Values; names of piece objects stay fixed when all logging is off.
    void Init();
    void OnDestroy() override;
    // The live settings, or the defaults when the scene has none (tools and tests).
    static const PuzzleBaseSetting& Get();
    static bool Debug_IsChangePieceName();

    // "Purple", "Yellow", "Pink", "Green", "Blue", "Red" for colours 1..6; "Blue" otherwise.
    static std::string ColourWord(PieceColor pc);
    static std::string KomaSpritePath(const std::string& name) { return "Sprites/" + name; }
    static const std::string& KomaSpritePath(PieceColor pc);
    static std::string CrossBombSpritePath(PieceColor pc);
    static std::string WrappingBombSpritePath(PieceColor pc);
    static std::string BigKomaSpritePath(PieceColor pc) { return KomaSpritePath(pc); }
    static std::string BigSkillKomaSpritePath(PieceColor pc) { return KomaSpritePath(pc); }
    // The sprite name of a puzzle item; "" for any other value.
    static std::string ItemSpritePath(LumoraProject::Item item) { return ItemSpritePath(static_cast<int>(item)); }
    static std::string ItemSpritePath(int item);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("Exchange_Piece_Time", Exchange_Piece_Time);
        v("Piece_Fall_Speed", Piece_Fall_Speed);
        v("Piece_Fall_Max_Speed", Piece_Fall_Max_Speed);
        v("Piece_EdgeFall_SpeedMul", Piece_EdgeFall_SpeedMul);
        v("Piece_Fall_Acceleration", Piece_Fall_Acceleration);
        v("Piece_Delete_Delay_Time", Piece_Delete_Delay_Time);
        v("Shuffle_Check_Delay_Time", Shuffle_Check_Delay_Time);
        v("Show_Hit_Delay_Time", Show_Hit_Delay_Time);
        v("StripeBorderBombDelete_Delay_Time", StripeBorderBombDelete_Delay_Time);
        v("LastBouns_ChangePiece_Time", LastBouns_ChangePiece_Time);
        v("Debug_IsChangePieceName", Debug_IsChangePieceName_);
        v("Skill_DelayTime_BeforePieceDelete", Skill_DelayTime_BeforePieceDelete);
        v("Skill_DelayTime_AfterPieceDelete", Skill_DelayTime_AfterPieceDelete);
        v("SupportSkill_DelayTime_BeforePieceDelete", SupportSkill_DelayTime_BeforePieceDelete);
        v("TopLayer", TopLayer);
    }
};
