#pragma once
// The scene's display of one animated 2D character (the puzzle's partner cat, the cat in
// the cat and dress-up windows, a cut-in): loads the model of the requested character in
// its current costume under its own object, dresses it, records the animation asked for
// and lets the model update only one frame in four. A character camera of the scene draws
// the layer "Live2D" into the scene's render texture.
#include "engine/chara2d/CharaAnimator.h"
#include "engine/chara2d/CharaModel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <vector>

class CharacterEquipData;
class PuzzleCatAniOffMode;

class Live2DCharaManager : public engine::Behaviour {
public:
    // One row of the model table.
    class Live2DCharaData {
    public:
        std::string Description;
        std::string ID;  // the cat's master id as text; a cat's cut-in model is id + 100
        std::string PrefabPath;
        engine::Vector3 Scale{2, 2, 2};
        engine::Vector3 LocalPosition{0, 0, 2};

        template <class V>
        void Fields(V& v) {
            v("Description", Description);
            v("ID", ID);
            v("PrefabPath", PrefabPath);
            v("Scale", Scale);
            v("LocalPosition", LocalPosition);
        }
    };

    static constexpr const char* Ani_Cat_Idle = "idle";
    static constexpr const char* Ani_Cat_Start = "idle";
    static constexpr const char* Ani_Cat_Skill_Idle = "skill_idle";
    static constexpr const char* Ani_Cat_PuzzleClear = "clear1";
    static constexpr const char* Ani_Cat_Skill = "panch";
    static constexpr const char* Ani_Cat_LastMinute = "lastMinute";
    static constexpr const char* Ani_Cat_Surprise = "surpriseOnce";
    static constexpr const char* Ani_Cat_Sad = "sad1";
    static constexpr const char* Ani_Player_Idle = "usually";
    static constexpr const char* Ani_On_Click = "click{0}";
    static constexpr const char* Ani_Cat_LastBonus = "lastBonus";
    static constexpr const char* Ani_Cutin = "cat cutin";

    std::vector<Live2DCharaData> charaDatas;
    int CatAnimationValue = 7;
    int PlayerAnimationValue = 9;
    bool IsShowLog = false;
    int live2dAniStopFrame = 3;

    // The display of the current scene (null when none).
    static Live2DCharaManager* Instance();

    void Init();
    // Shows the character charaID and records aniName; a null id or "-1" changes nothing.
    void PlayAni(const std::string& aniName, std::optional<std::string> charaID, float transitionDuration = 0);
    void Hide();
    bool IsHide() const;
    bool IsCharaData(const std::string& charaID) const;
    static bool IsCatID(const std::string& id);
    void ChangeDress(const CharacterEquipData& data);
    void ResetCharaID() { _CharaID.clear(); }
    void ClearAll();
    int CostumeID() const { return _CostumeID; }
    const std::string& PlayingAniName() const { return playingAniName_; }
    void SetPlayingAniName(std::string name) { playingAniName_ = std::move(name); }
    const std::string& CharaID() const { return _CharaID; }
    // The costume number worn by the cat of an id text (a cut-in id counts as its cat).
    static int GetCatCostumeID(const std::string& catID);
    // The first row with the id, its path followed by "_NN" for a cat wearing costume NN.
    std::optional<Live2DCharaData> GetCharaData(const std::string& charaID) const;
    // Advances the frame counter; true on the frames the model updates.
    bool IsCanUpdate();

    // The shown model (null when none).
    engine::GameObject* Model() const;
    engine::chara2d::CharaModel* CubismModel() const { return cubismModel.get(); }
    engine::chara2d::CharaAnimator* Animator() const { return _Animator.get(); }
    int FrameCount() const { return frameCount; }

    void Update() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("charaDatas", charaDatas);
        v("CatAnimationValue", CatAnimationValue);
        v("PlayerAnimationValue", PlayerAnimationValue);
        v("IsShowLog", IsShowLog);
        v("live2dAniStopFrame", live2dAniStopFrame);
    }
    // Scene drivers may reach the display by name ("Init").
    static void Methods(auto& m) { m("Init", &Live2DCharaManager::Init); }

private:
    void LoadRes_PlayAni(const std::string& aniName, const std::optional<std::string>& charaID);
    engine::Routine LoadAB_PlayAni(std::string aniName, std::optional<std::string> charaID);
    // The row of the id, or row "1" with the error logged.
    std::optional<Live2DCharaData> RowOrFallback(const std::string& charaID) const;
    void DestroyModel();
    // Dresses, parents and layers a new model (steps shared by both load paths).
    void SetupModel(engine::GameObject* model, const std::string& charaID, const Live2DCharaData& row);
    void PlayAndCheckActive(const std::string& aniName, const std::string& charaID);
    void DressShownModel(int catID);
    bool StepFrame();

    engine::Ref<engine::chara2d::CharaAnimator> _Animator;
    engine::Ref<engine::chara2d::CharaModel> cubismModel;
    engine::Ref<engine::GameObject> model_;
    std::string _CharaID;
    int _CostumeID = 0;
    std::string playingAniName_;
    engine::Ref<PuzzleCatAniOffMode> puzzleCatAniOffMode;
    int frameCount = 0;
};
