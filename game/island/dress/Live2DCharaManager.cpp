/*
 * Loads, dresses and shows one character model at a time. PlayAni picks between two load paths,
 * plain resources and asset bundles; both read the costume number first, look up the model's row
 * with it, then pass the new model through SetupModel to PlayAndCheckActive. The shown model, its
 * id and its costume are shared state, from which the resources path decides whether to keep the
 * model. Init publishes the instance and finds the still picture that stands in when puzzle
 * animation is off, so it belongs before the first request. Update enables the model only on the
 * frames StepFrame allows.
 */
#include "game/island/dress/Live2DCharaManager.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/chara2d/CharaLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/net/LocalData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/island/CharacterEquipData.h"
#include "game/island/CharacterList.h"
#include "game/island/dress/CharaDressedManager.h"
#include "game/island/dress/Live2DDressedParam.h"
#include "game/puzzle_view/PuzzleCatAniOffMode.h"

#include <algorithm>
#include <cctype>
#include <charconv>

LUMORA_REGISTER(Live2DCharaManager);

namespace {

engine::Ref<Live2DCharaManager> gInstance;

// The whole text must be a number that fits an int: "12" and "+12" pass, "12a" and an empty text
// fail. The plus sign is skipped by hand because from_chars does not accept one.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    const char* b = text.data();
    const char* e = b + text.size();
    if (*b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

std::string Trimmed(std::string s) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
    return s;
}

}  // namespace

Live2DCharaManager* Live2DCharaManager::Instance() { return gInstance.get(); }

void Live2DCharaManager::Init() {
    gInstance = this;
    playingAniName_.clear();
    _CharaID.clear();
    puzzleCatAniOffMode = nullptr;
    SceneSwitch* sw = SceneSwitch::Instance();
    // Outside the puzzle, or with its animation on, the reference stays null, which the other
    // methods read as normal display.
    if (sw && sw->NowScene() == SceneSwitch::SceneID::Puzzle && LocalData::IsAniOffMode_Puzzle())
        puzzleCatAniOffMode = GetComponent<PuzzleCatAniOffMode>();
    CharaDressedManager* dressed = GetComponent<CharaDressedManager>();
    if (!dressed) dressed = gameObject()->AddComponent<CharaDressedManager>();
    dressed->Init();
}

void Live2DCharaManager::ClearAll() {
    // Another display may already have made itself the instance in its Init, so only the current
    // holder clears it.
    if (gInstance.get() == this) gInstance = nullptr;
}

void Live2DCharaManager::OnDestroy() { ClearAll(); }

bool Live2DCharaManager::IsCatID(const std::string& id) {
    int v = 0;
    return ParseInt(id, v);
}

bool Live2DCharaManager::IsCharaData(const std::string& charaID) const {
    return std::any_of(charaDatas.begin(), charaDatas.end(), [&](const Live2DCharaData& r) { return r.ID == charaID; });
}

// Goes from the cat to its costume_id and from there to the equipment row's obj_id; a missing list
// or row on the way gives 0.
int Live2DCharaManager::GetCatCostumeID(const std::string& catID) {
    DataManager* dm = DataManager::Instance();
    int id = 0;
    if (catID.empty() || !dm || !dm->IsListExist<CharacterList>() || !ParseInt(catID, id)) return 0;
    // Folds a cut-in id onto its cat: 105 becomes 5.
    if (id >= 100) id %= 100;
    const auto cat = dm->GetDataFromList<CharacterList>([id](const CharacterList& c) { return c.master_id == id; });
    if (!cat || !dm->IsListExist<MasterCharacterEquipment>()) return 0;
    const int costume = cat->costume_id;
    const auto row = dm->GetDataFromList<MasterCharacterEquipment>(
        [costume](const MasterCharacterEquipment& m) { return m.id == costume; });
    return row ? row->obj_id : 0;
}

std::optional<Live2DCharaManager::Live2DCharaData> Live2DCharaManager::GetCharaData(const std::string& charaID) const {
    for (const auto& row : charaDatas) {
        if (row.ID != charaID) continue;
        // The suffix goes onto a copy, so the table's own path stays bare for the next lookup.
        // With _CostumeID 5, a path ending in cat_001 comes back ending in cat_001_05; 0 adds
        // nothing.
        Live2DCharaData copy = row;
        if (IsCatID(charaID) && _CostumeID != 0)
            copy.PrefabPath = engine::text::Format("{0}_{1:D2}", copy.PrefabPath, _CostumeID);
        return copy;
    }
    return std::nullopt;
}

std::optional<Live2DCharaManager::Live2DCharaData> Live2DCharaManager::RowOrFallback(const std::string& charaID) const {
    if (auto row = GetCharaData(charaID)) return row;
    engine::Log::Error("Live2DCharaManager Error : live2d cat 'id:" + charaID +
                       "' not exist... (use id 1 instead for test)\n");
    return GetCharaData("1");
}

engine::GameObject* Live2DCharaManager::Model() const { return model_.get(); }

void Live2DCharaManager::DestroyModel() {
    if (engine::GameObject* m = model_.get()) engine::Object::Destroy(m);
    model_ = nullptr;
    cubismModel = nullptr;
    _Animator = nullptr;
}

void Live2DCharaManager::PlayAni(const std::string& aniName, std::optional<std::string> charaID, float /*unused*/) {
    if (charaID && *charaID == "-1") charaID.reset();
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->UseAssetBundle()) {
        LoadRes_PlayAni(aniName, charaID);
        return;
    }
    // Stops routines still pending on this component, so an older request cannot finish over the
    // newer one.
    StopAllCoroutines();
    StartCoroutine(LoadAB_PlayAni(aniName, std::move(charaID)));
}

void Live2DCharaManager::LoadRes_PlayAni(const std::string& aniName, const std::optional<std::string>& charaID) {
    if (!charaID) return;
    const std::string& id = *charaID;
    const int costume = GetCatCostumeID(id);
    // The same cat in the same costume keeps its model and only takes the new animation name.
    // Testing model_ as well makes a request after a failed load try again, since _CharaID can
    // still hold an earlier id then.
    if (id == _CharaID && costume == _CostumeID && model_) {
        PlayAndCheckActive(aniName, id);
        return;
    }
    DestroyModel();
    // Must be set before the row is looked up, because GetCharaData builds the path from it.
    _CostumeID = costume;
    const auto row = RowOrFallback(id);
    std::shared_ptr<engine::Prefab> templ = row ? engine::Resources::Load<engine::Prefab>(row->PrefabPath) : nullptr;
    if (!templ) {
        engine::Log::Error("Live2DCharaManager Error : cat 'id:" + id + "' not exist...\n");
        return;
    }
    engine::GameObject* model = engine::Instantiate(templ, transform(), false);
    if (!model) {
        engine::Log::Error("Live2DCharaManager Error : cat 'id:" + id + "' not exist...\n");
        return;
    }
    SetupModel(model, id, *row);
    PlayAndCheckActive(aniName, id);
}

// The strings come by value because a coroutine can outlive its caller's arguments. Unlike
// LoadRes_PlayAni, this path replaces the model even when cat and costume are unchanged.
engine::Routine Live2DCharaManager::LoadAB_PlayAni(std::string aniName, std::optional<std::string> charaID) {
    if (!charaID) co_return;
    const std::string id = *charaID;
    DestroyModel();
    _CostumeID = GetCatCostumeID(id);
    const auto row = RowOrFallback(id);
    engine::GameObject* model = nullptr;
    if (row) {
        std::string resName = row->PrefabPath;
        // The loader is asked with a lower-case name, forward slashes and no outer blanks:
        // "Chara2D\Prefabs\Cat_001 " becomes "chara2d/prefabs/cat_001".
        std::transform(resName.begin(), resName.end(), resName.begin(),
                       [](unsigned char c) { return c == '\\' ? '/' : static_cast<char>(std::tolower(c)); });
        resName = Trimmed(resName);
        if (AssetLoader* loader = AssetLoader::Instance())
            model = loader->GetImmediate<engine::GameObject>(AssetLoader::Type::Live2DResources, resName, false);
    }
    if (!model) {
        engine::Log::Info(engine::text::Format("LoadAB_PlayAni() : aniName '{0}', charaID '{1}' ", aniName, id));
        co_return;
    }
    SetupModel(model, id, *row);
    model->SetActive(true);
    PlayAndCheckActive(aniName, id);
}

void Live2DCharaManager::SetupModel(engine::GameObject* model, const std::string& charaID, const Live2DCharaData& row) {
    // Set before the dressing step at the end, which reads the model from model_ and poses it
    // through cubismModel.
    model_ = model;
    model->transform()->SetParent(transform(), false);
    model->transform()->SetLocalPosition(row.LocalPosition);
    model->transform()->SetLocalScale(row.Scale);
    engine::chara2d::SetLayerRecursively(model, engine::chara2d::kLayer);
    _Animator = model->GetComponent<engine::chara2d::CharaAnimator>();
    cubismModel = model->GetComponent<engine::chara2d::CharaModel>();
    _CharaID = charaID;
    if (puzzleCatAniOffMode) {
        // With the animation off the still picture is what shows: the model is kept (it
        // answers requests as usual) but neither drawn nor updated.
        if (engine::Transform* parts = model->transform()->Find("Parts")) parts->gameObject()->SetActive(false);
    }
    int catID = 0;
    if (ParseInt(charaID, catID)) DressShownModel(catID);
}

void Live2DCharaManager::DressShownModel(int catID) {
    engine::GameObject* model = model_.get();
    if (!model) return;
    auto* param = model->GetComponent<Live2DDressedParam>();
    if (!param) {
        engine::Log::Error("Live2DCharaManager Error : '" + model->name +
                           "' has no Live2DDressedParam; every character model template needs one");
        return;
    }
    if (CharaDressedManager* dressed = CharaDressedManager::Instance()) dressed->SetParam(catID, param);
    // Shows the new dress at once rather than on the model's next update frame.
    if (auto* m = cubismModel.get()) m->UpdatePose();
}

void Live2DCharaManager::PlayAndCheckActive(const std::string& aniName, const std::string& charaID) {
    engine::GameObject* model = model_.get();
    // Without a model the request is dropped whole: the recorded name stays and the still picture
    // is not told.
    if (!model) return;
    if (!model->activeSelf()) model->SetActive(true);
    playingAniName_ = aniName;
    // With the animation off the model is not drawn (SetupModel): the still picture is
    // what the player sees, so it takes the request, pose and all.
    if (auto* still = puzzleCatAniOffMode.get()) still->Play(aniName, charaID);
    if (IsShowLog) engine::Log::Info(engine::text::Format("PlayAni() : aniName '{0}', charaID '{1}' ", aniName, charaID));
}

void Live2DCharaManager::ChangeDress(const CharacterEquipData& data) {
    const int catID = data.master_id;
    CharaDressedManager* dressed = CharaDressedManager::Instance();
    if (!dressed) {
        dressed = GetComponent<CharaDressedManager>();
        if (!dressed) dressed = gameObject()->AddComponent<CharaDressedManager>();
        dressed->Init();
    }
    dressed->ChangeDress(data);
    DressShownModel(catID);
}

void Live2DCharaManager::Hide() {
    if (auto* still = puzzleCatAniOffMode.get()) {
        still->Hide();
        return;
    }
    if (engine::GameObject* m = model_.get()) m->SetActive(false);
}

bool Live2DCharaManager::IsHide() const {
    // The still picture answers alone when there is one, matching Hide, which leaves the model
    // active in that mode. Otherwise having no model counts as hidden.
    if (auto* still = puzzleCatAniOffMode.get()) return still->IsHide();
    engine::GameObject* m = model_.get();
    return !m || !m->activeSelf();
}

bool Live2DCharaManager::StepFrame() {
    // With live2dAniStopFrame at 3, three calls count up to 3 and return false; the fourth resets
    // the counter and returns true. A value of 0 lets each call through.
    if (frameCount + 1 > live2dAniStopFrame) {
        frameCount = 0;
        return true;
    }
    ++frameCount;
    return false;
}

// Spends a step of the counter that Update also uses, so calling this alongside Update shifts the
// frames on which the model updates.
bool Live2DCharaManager::IsCanUpdate() { return StepFrame(); }

void Live2DCharaManager::Update() {
    auto* m = cubismModel.get();
    if (!m || !model_) return;
    // StepFrame stands first so that the counter keeps running with the still picture too, where
    // the model stays disabled.
    const bool update = StepFrame() && !puzzleCatAniOffMode;
    if (m->enabled() != update) m->SetEnabled(update);
}
