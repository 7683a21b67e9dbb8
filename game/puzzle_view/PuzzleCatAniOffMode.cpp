/*
 * Shows one still picture in place of the moving cat. Play loads the picture when there is none
 * yet, picks the pose from the animation name and switches the renderer on; Hide only switches the
 * renderer off, so a later Play reuses the same object. The row found by Load stays in cdata and
 * supplies the numbers of both poses.
 */
#include "game/puzzle_view/PuzzleCatAniOffMode.h"

#include "engine/chara2d/CharaLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Format.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/store/DataManager.h"

#include <algorithm>
#include <cctype>

LUMORA_REGISTER(PuzzleCatAniOffMode);

namespace {

// The picture draws over the model parts of the display (which stay hidden in this mode).
constexpr int kPictureOrder = 1000;

// The reverse search's base() lies just past the last non-blank character, so the second erase
// cuts only the tail. The unsigned char matters because std::isspace is undefined for negative
// values.
std::string Trimmed(std::string s) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
    return s;
}

}  // namespace

bool PuzzleCatAniOffMode::IsCutin(const std::string& aniName) { return aniName == Live2DCharaManager::Ani_Cutin; }

std::string PuzzleCatAniOffMode::ChangePathForCostume(const std::string& path, int costumeID) {
    if (costumeID == 0) return path;
    const size_t first = path.find('_');
    // A path with a second underscore has no clear place for the number and comes back unchanged,
    // as "cat_a_b" does; "cat_a" with costume 12 becomes "cat_12_a".
    if (first == std::string::npos || path.find('_', first + 1) != std::string::npos) return path;
    return engine::text::Format("{0}_{1:D2}_{2}", path.substr(0, first), costumeID, path.substr(first + 1));
}

std::string PuzzleCatAniOffMode::PathPrefix() {
    return std::string("assets/") + ResourcesLoader::ADVProjectsFolder + "/map_adv_testpro/resources/";
}

std::string PuzzleCatAniOffMode::FullPath(const std::string& prefabPath) {
    std::string p = prefabPath;
    std::replace(p.begin(), p.end(), '\\', '/');
    return PathPrefix() + localPath + "/" + p;
}

std::optional<Live2DCharaManager::Live2DCharaData> PuzzleCatAniOffMode::GetCharaData(const std::string& charaID) const {
    for (const auto& row : charaDatas) {
        if (row.ID != charaID) continue;
        // The costume goes into a copy, so the row in charaDatas keeps its base path for the next
        // lookup. Without a display the costume is 0, which leaves the path alone.
        auto copy = row;
        const Live2DCharaManager* display = Live2DCharaManager::Instance();
        copy.PrefabPath = ChangePathForCostume(copy.PrefabPath, display ? display->CostumeID() : 0);
        return copy;
    }
    return std::nullopt;
}

void PuzzleCatAniOffMode::Load(std::string charaID) {
    DataManager* dm = DataManager::Instance();
    if (!dm || dm->IsUseLocalData()) charaID = testCharaID;
    // Assigned from a string, not a literal: the optimiser's overlap check misreads the latter.
    static const std::string kFirstCat = "1";
    if (Trimmed(charaID).empty()) charaID = kFirstCat;
    cdata = GetCharaData(charaID);
    // Returning before the object is created leaves cat empty, so the next Play with an id tries
    // the load again.
    if (!cdata) {
        engine::Log::Error("PuzzleCatAniOffMode Error : can't find chara id is '" + charaID + "' ...");
        return;
    }
    engine::GameObject* go = engine::GameObject::Create(ObjectName);
    go->layer = engine::chara2d::kLayer;
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sortingOrder = kPictureOrder;
    const std::string path = FullPath(cdata->PrefabPath);
    if (IsShowLog) engine::Log::Info("PuzzleCatAniOffMode load chara -> _fullPath :" + path);
    sr->sprite = ResourcesLoader::Instance()->LoadSprite(path, localPath, ResourcesLoader::Type::PuzzleResources);
    go->transform()->SetParent(transform(), false);
    go->transform()->SetLocalPosition({cdata->LocalPosition.x, cdata->LocalPosition.y, 2});
    go->transform()->SetLocalScale({cdata->Scale.x, cdata->Scale.y, 1});
    cat = sr;
}

void PuzzleCatAniOffMode::Play(const std::string& aniName, std::optional<std::string> charaID) {
    if (!charaID) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (!cat) Load(*charaID);
    if (IsShowLog) engine::Log::Info(engine::text::Format("PuzzleCatAniOffMode play {0}, {1}: ", *charaID, aniName));
    engine::SpriteRenderer* sr = cat.get();
    if (!sr || !cdata) return;
    engine::Transform* t = sr->transform();
    if (IsCutin(aniName)) {
        // With Scale (0.5, 0.8, 3) and LocalPosition (1, 2), the cut-in is drawn at scale 0.8 and
        // place (1, 3), the normal pose at scale 0.5 and place (1, 2).
        t->SetLocalScale(engine::Vector3(cdata->Scale.y));
        t->SetLocalPosition({cdata->LocalPosition.x, cdata->Scale.z, 2});
    } else {
        t->SetLocalScale(engine::Vector3(cdata->Scale.x));
        t->SetLocalPosition({cdata->LocalPosition.x, cdata->LocalPosition.y, 2});
    }
    sr->SetEnabled(true);
}

void PuzzleCatAniOffMode::Hide() {
    if (auto* sr = cat.get()) sr->SetEnabled(false);
}

bool PuzzleCatAniOffMode::IsHide() const {
    const auto* sr = cat.get();
    return !sr || !sr->enabled();
}
