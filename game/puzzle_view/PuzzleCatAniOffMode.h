#pragma once
// The puzzle cat's still picture in the animation-off mode: the display routes its hiding
// to it, and Play shows the cat's picture in a normal or a cut-in pose.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/island/dress/Live2DCharaManager.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

class PuzzleCatAniOffMode : public engine::Behaviour {
public:
    // The picture folder (and its bundle's name).
    static constexpr const char* localPath = "map_adv_testPro/Texture/Character";
    // The story project's resource root in the bundles, in front of localPath.
    static std::string PathPrefix();
    static constexpr const char* ObjectName = "aniOff_cat";

    bool IsShowLog = false;
    std::string testCharaID = "1";  // the cat shown when playing without a server
    // Still-picture rows: Scale.x the picture's scale and LocalPosition.x/.y its place;
    // in the cut-in pose Scale.y is the scale and Scale.z the height.
    std::vector<Live2DCharaManager::Live2DCharaData> charaDatas;

    // A null id switches this object off; otherwise shows the picture (loaded on first use).
    void Play(const std::string& aniName, std::optional<std::string> charaID);
    void Hide();
    bool IsHide() const;
    static bool IsCutin(const std::string& aniName);
    // The row of an id as a copy, its path carrying the display's costume number.
    std::optional<Live2DCharaManager::Live2DCharaData> GetCharaData(const std::string& charaID) const;
    // "cat001_pic" with costume 2 is "cat001_02_pic"; a path without exactly one "_" stays.
    static std::string ChangePathForCostume(const std::string& path, int costumeID);
    // The sprite's resource name below the picture folder.
    static std::string FullPath(const std::string& prefabPath);
    engine::SpriteRenderer* Picture() const { return cat.get(); }
    const std::optional<Live2DCharaManager::Live2DCharaData>& Row() const { return cdata; }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("IsShowLog", IsShowLog);
        v("testCharaID", testCharaID);
        v("charaDatas", charaDatas);
    }

private:
    void Load(std::string charaID);
    engine::Ref<engine::SpriteRenderer> cat;
    std::optional<Live2DCharaManager::Live2DCharaData> cdata;
};
