/*
 * Builds the island's contents from the player's task progress and changes them as stories run.
 * Init loads the map, sets up the areas, then places the standing objects, in that order, because
 * areas are searched for under the loaded map and objects are filed into areas that already have
 * their data. AllArea is the shared index that lookup, placement, removal and unlocking walk.
 * Templates come through one loader that chooses between bundles and built-in copies. A tap on an
 * object travels through a hook added at load to this manager's own listeners.
 */
#include "game/island/MapObjManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/data/assets/AssetBundleProcessor.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/master/MasterArea.h"
#include "game/data/master/MasterMapobject.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/debug/InspectorField.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/framework/util/Helper.h"
#include "game/framework/util/SortingLayer.h"
#include "game/island/Clouds2.h"
#include "game/island/MapCameraController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

LUMORA_REGISTER(MapObjManager);

namespace {

// The unsigned char parameter matters: std::tolower has undefined behaviour for negative values,
// which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

const engine::Vector3 kMapPosition(-5.5f, 0.0f, -2.0f);
const engine::Vector3 kCloudsPosition(0.0f, 2.43f, 0.0f);
constexpr float kObjectHeight = 2.0f;

}  // namespace

// --- pure rules ------------------------------------------------------------------------------

int MapObjManager::SortingOrderForZ(float z) {
    // For z = 3.27 this is 2000 - 1000 - 32 = 968, and for z = -1.25 it is 1000 + 12 = 1012.
    // Truncation goes towards zero, so depths strictly between -0.1 and 0.1 share order 1000.
    return MapObjSortingLayerOrderMax - MapObjSortingLayerStartOrder -
           static_cast<int>(std::trunc(z * static_cast<float>(MapObjSortingLayerOrderStep)));
}

bool MapObjManager::IsSafeAssetKey(std::string_view name) {
    return engine::Resources::IsSafeAssetName(name, false, "MapObjManager LoadObj()");
}

int MapObjManager::CurrentAreaID(const std::vector<std::shared_ptr<MasterArea>>& areas, int latestTaskID) {
    std::shared_ptr<MasterArea> current;
    // The last qualifying row in table order wins, not the one with the highest to_task_id, so the
    // rows' order matters. With to_task_id values 0, 5 and 10 and a latest task of 7, the second
    // row is current.
    for (const auto& row : areas)
        if (row && row->to_task_id <= latestTaskID) current = row;
    if (!current)
        for (const auto& row : areas)
            if (row) return row->id;
    return current ? current->id : 0;
}

// Works on id arithmetic, so it expects area ids to follow each other without gaps. With area 3
// current, 2 is Clear, 4 is NextArea, and 5 and above are Far.
Area::Status MapObjManager::StatusFor(int areaID, int currentAreaID) {
    if (areaID == currentAreaID) return Area::Status::NowPlaying;
    if (areaID == currentAreaID + 1) return Area::Status::NextArea;
    if (areaID < currentAreaID) return Area::Status::Clear;
    return Area::Status::Far;
}

bool MapObjManager::StandsAt(const MasterMapobject& row, int latestTaskID) {
    // The interval is half open: an object arranged at task 3 and removed at task 7 stands for
    // tasks 3 to 6 and is gone at 7.
    return row.arrange_task_id <= latestTaskID && latestTaskID < row.remove_task_id;
}

// --- the build -------------------------------------------------------------------------------

int MapObjManager::LatestTaskID() const {
    // The checks run in order of precedence: local data uses the test field even during the
    // tutorial, and the tutorial's 0 overrides any stored user progress. Missing or negative
    // progress counts as task 1.
    DataManager* dm = DataManager::Instance();
    if (!dm) return 1;
    if (dm->IsUseLocalData()) return Test_LastClear_TastID;
    if (dm->IsFirstTutorial() != KindTutorial::None) return 0;
    std::shared_ptr<UserInfo> user = dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr;
    if (!user || user->task_id < 0) return 1;
    return user->task_id;
}

void MapObjManager::Init(MapControl::MapCameraController* cameraController) {
    const bool debug = engine::Application::isEditor() && InspectorField::Values && InspectorField::Values->IsInTestMode;
    // The debug switches default to true, so they are cleared here unless the editor runs in test
    // mode.
    if (!debug) IsShowRedLine = IsShowRedName = IsShowLayerIndex = IsLogObjLoadInfo = false;
    LoadMap();
    const int latest = LatestTaskID();
    engine::Log::Info("latestTaskID : " + std::to_string(latest) + "\n");
    InitAreas(latest);
    LoadAllOldMapObj(latest);
    // Areas are notified only after the loop over standing objects has finished, so each one
    // already holds its objects at this point.
    for (auto& [id, area] : AllArea)
        if (area) area->OnOldObjLoadOver();
    LoadClouds(cameraController);
}

engine::GameObject* MapObjManager::LoadTemplate(const std::string& resName, const std::string& assetName,
                                                const std::string& bundleName) const {
    // A bundle set without the island's templates still has the application's own copies.
    DataManager* dm = DataManager::Instance();
    // The built-in copy is used only when bundles are in use, the processor already exists and
    // this bundle is absent from it; in other cases the regular loader decides.
    if (dm && dm->UseAssetBundle() && AssetBundleProcessor::IsExistNoCreate() &&
        !AssetBundleProcessor::Instance()->IsAssetBundleExist(bundleName)) {
        engine::GameObject* go = ResourcesLoader::Instance()->GetGameObjectNotSetPos(resName, nullptr);
        if (!go) engine::Log::Error("MapObjManager : no bundle " + bundleName + " and no built-in " + resName);
        return go;
    }
    return ResourcesLoader::Instance()->LoadGameObjectNotChangePos(resName, assetName, bundleName, nullptr,
                                                                   AssetLoader::Type::MapResources);
}

void MapObjManager::LoadMap() {
    // The asset and bundle names are lowered, while the built-in resource name "Map" keeps its
    // case.
    const std::string asset = resPath + "/Map.prefab";
    engine::GameObject* go = LoadTemplate("Map", Lower(asset), Lower(asset + AssetLoader::AssetExtensionAndTag));
    // Assigned before the null check, so a failed load also drops an earlier map and InitAreas
    // then finds no areas.
    map = go;
    if (!go) {
        engine::Log::Error("MapObjManager LoadObj() error : can't find " + Lower(asset));
        return;
    }
    go->transform()->SetPosition(kMapPosition);
}

void MapObjManager::InitAreas(int latestTaskID) {
    AllArea.clear();
    NowArea.Reset();
    if (engine::GameObject* m = map.get()) {
        // Only areas below the child named "ground" are collected; one placed elsewhere in the map
        // is not managed.
        if (engine::GameObject* ground = Helper::FindChild(m->transform(), "ground", false)) {
            for (Area* a : Helper::GetAllComponents<Area>(ground)) {
                // Searching a vector keeps the order in which areas were found, and replacing on a
                // match keeps each AreaID unique, so FindArea can stop at its first hit.
                auto same = std::find_if(AllArea.begin(), AllArea.end(), [a](auto& e) { return e.first == a->AreaID; });
                if (same != AllArea.end()) same->second = a;  // a later duplicate replaces an earlier one
                else AllArea.emplace_back(a->AreaID, a);
            }
        }
    }
    DataManager* dm = DataManager::Instance();
    auto rows = dm && dm->IsListExist<MasterArea>() ? dm->GetDataList<MasterArea>() : nullptr;
    if (rows) {
        const int current = CurrentAreaID(*rows, latestTaskID);
        for (const auto& row : *rows) {
            if (!row) continue;
            Area* a = FindArea(row->id);
            if (!a) continue;
            const Area::Status status = StatusFor(row->id, current);
            if (status == Area::Status::NowPlaying) NowArea = a;
            a->Init(row, status);
        }
    }
    // An area on the map without a master row is still initialised, as Far, with a substitute row
    // that carries nothing but its id.
    for (auto& [id, area] : AllArea) {
        if (!area || area->IsInit) continue;
        auto own = std::make_shared<MasterArea>();
        own->id = area->AreaID;
        area->Init(own, Area::Status::Far);
    }
}

void MapObjManager::LoadAllOldMapObj(int latestTaskID) {
    DataManager* dm = DataManager::Instance();
    auto rows = dm && dm->IsListExist<MasterMapobject>() ? dm->GetDataList<MasterMapobject>() : nullptr;
    if (!rows) return;
    std::string info = "LoadAllOldMapObj() obj list : \n";
    for (const auto& row : *rows) {
        if (!row || !StandsAt(*row, latestTaskID)) continue;
        MapObj* obj = LoadObj(row->file_name, row);
        if (!obj) continue;
        // LoadObj has already run the object's Init, which sets MData; filing into an area needs
        // that row for both the area id and the object id.
        AddMapObjToArea(obj);
        info += row->ToString() + "\n";
    }
    if (IsLogObjLoadInfo) engine::Log::Info(info);
}

MapObj* MapObjManager::LoadObj(const std::string& file_name, std::shared_ptr<MasterMapobject> row) {
    // Must come before the name is joined into any asset path; a rejected name ends the load with
    // null.
    if (!IsSafeAssetKey(file_name)) return nullptr;
    const std::string resName = "MapObjs/" + file_name;
    const std::string asset = Lower(resPath + "/" + resName + ".prefab");
    const std::string bundle = Lower(resPath + "/MapObjs" + AssetLoader::AssetExtensionAndTag);
    engine::GameObject* go = LoadTemplate(resName, asset, bundle);
    if (!go) {
        engine::Log::Error("MapObjManager LoadObj() error : can't find " + asset);
        return nullptr;
    }
    engine::Transform* t = go->transform();
    engine::Vector3 p = t->position();
    // A row with both coordinates 0 means no position is given, and the template keeps its own x
    // and z. Otherwise y_cord becomes the world z: a row with 3 and -4 stands at (3, 2, -4), the
    // height always being kObjectHeight.
    if (row && (row->x_cord != 0 || row->y_cord != 0)) p = {static_cast<float>(row->x_cord), 0, static_cast<float>(row->y_cord)};
    p.y = kObjectHeight;
    t->SetPosition(p);
    std::vector<SortingLayer*> layers = Helper::GetAllComponents<SortingLayer>(go);
    // Sorting must follow SetPosition, since the draw order is computed from the final z.
    SetSortingLayer(layers);
    MapObj* obj = go->GetComponent<MapObj>();
    // A template without a MapObj component still becomes a full map object, with the default
    // effects and timings.
    if (!obj) obj = go->AddComponent<MapObj>();
    // The hook lives in the object, which may outlast this manager, so it holds a Ref and does
    // nothing once the manager is gone.
    engine::Ref<MapObjManager> self(this);
    obj->OnClickEvent.push_back([self](MapObj* m) {
        if (MapObjManager* mgr = self.get()) mgr->OnClickMapObj(m);
    });
    obj->Init(std::move(row));
    return obj;
}

void MapObjManager::SetSortingLayer(const std::vector<SortingLayer*>& sortingLayers) const {
    for (SortingLayer* s : sortingLayers) {
        // Layers not marked for automatic sorting keep the name and order set in their template.
        if (!s || !s->IsAutoSortingWhenGameStart) continue;
        s->SortingLayerName = MapObjSortingLayerName;
        s->SortingLayerOrder = SortingOrderForZ(s->transform()->position().z);
        s->ApplyToAllChildren();
    }
}

void MapObjManager::AddMapObjToArea(MapObj* obj) {
    if (!obj || !obj->MData) return;
    const int areaID = obj->MData->area;
    for (auto& [id, area] : AllArea) {
        // Matches on the master row's id instead of the AllArea key, so an area without AreaData
        // takes no objects.
        if (area && area->AreaData && area->AreaData->id == areaID) {
            area->MapObj[obj->MData->id] = obj;
            return;
        }
    }
    engine::Log::Error("MapObjManager->AddMapObjToArea(...) error : area '" + std::to_string(areaID) + "'not exist ....");
}

void MapObjManager::LoadClouds(MapControl::MapCameraController* cameraController) {
    const std::string resName = "MapObjs/Clouds";
    const std::string asset = Lower(resPath + "/" + resName + ".prefab");
    const std::string bundle = Lower(resPath + "/MapObjs" + AssetLoader::AssetExtensionAndTag);
    engine::GameObject* go = LoadTemplate(resName, asset, bundle);
    if (!go) {
        engine::Log::Error("MapObjManager LoadObj() error : can't find " + asset);
        return;
    }
    go->transform()->SetPosition(kCloudsPosition);
    clouds = go->GetComponent<Clouds2>();
    // The camera is null when the controller or its view is missing, and the clouds are
    // initialised with that null.
    engine::Camera* cam = cameraController && cameraController->CameraViewSize ? cameraController->CameraViewSize->Camera()
                                                                               : nullptr;
    if (clouds) clouds->Init(cam);
}

// --- story actions ---------------------------------------------------------------------------

Area* MapObjManager::FindArea(int areaID) const {
    for (auto& [id, area] : AllArea)
        if (id == areaID) return area.get();
    return nullptr;
}

bool MapObjManager::IsExist(int mapObjID) const {
    for (auto& [id, area] : AllArea)
        if (area && area->MapObj.count(mapObjID)) return true;
    return false;
}

void MapObjManager::CreateMapObj(int mapObjID, float /*x*/, float /*y*/, float /*z*/) {
    // An area holds one object per master id, so a second one would replace the first entry and
    // leave that object beyond the reach of DeleteMapObj.
    if (IsExist(mapObjID)) {
        engine::Log::Error("MapObjManager->CreateMapObj(...) error map obj 'id:" + std::to_string(mapObjID) +
                           "' already exist !");
        return;
    }
    DataManager* dm = DataManager::Instance();
    std::shared_ptr<MasterMapobject> row;
    if (dm && dm->IsListExist<MasterMapobject>())
        row = dm->GetDataFromList<MasterMapobject>([mapObjID](const MasterMapobject& m) { return m.id == mapObjID; });
    if (!row) {
        // Nothing to place: the dialog says so and the action ends here.
        if (BaseUIManager* ui = BaseUIManager::Instance())
            ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
                "Error", "can't find 'MasterMapobject' id is '" + std::to_string(mapObjID) + "'......マスターデータかない。。。",
                TextWindowType::ButtonOK, NoParameterDel{}));
        return;
    }
    MapObj* obj = LoadObj(row->file_name, row);
    if (!obj) return;
    AddMapObjToArea(obj);
    obj->PlayAppearEffect();
}

void MapObjManager::DeleteMapObj(int mapObjID) {
    for (auto& [id, area] : AllArea) {
        if (!area) continue;
        auto it = area->MapObj.find(mapObjID);
        if (it == area->MapObj.end()) continue;
        if (MapObj* obj = it->second.get()) obj->DeleteObj();
        // The entry goes at once, while the object itself lives on for its _destroytime. IsExist
        // therefore turns false immediately, and the same id can be placed again while the old
        // object is still disappearing. The return right after matters too, as the iterator is no
        // longer valid.
        area->MapObj.erase(it);
        return;
    }
    engine::Log::Error("MapObjManager->DeleteMapObj(...) error map obj 'id:" + std::to_string(mapObjID) + "' not exist !");
}

// Moves every status one step in a single pass. With areas 1 to 4 and 1 playing, 1 becomes Clear
// and is remembered as last, 2 goes from NextArea to NowPlaying, and 3 becomes NextArea because 3
// = 1 + 2; 4 stays Far. The area two ids further on must come after the playing one in AllArea,
// since last is unset until then.
void MapObjManager::UnlockNextArea() {
    Area* last = nullptr;
    for (auto& [id, ref] : AllArea) {
        Area* x = ref.get();
        if (!x) continue;
        if (x->NowStatus == Area::Status::NowPlaying) {
            x->SetStatus(Area::Status::Clear);
            last = x;
        }
        // The order of these tests keeps an area from moving twice: testing NextArea before
        // NowPlaying would promote area 2 and clear it in the same turn.
        if (x->NowStatus == Area::Status::NextArea) x->SetStatus(Area::Status::NowPlaying);
        if (last && x->AreaData && last->AreaData && x->AreaData->id == last->AreaData->id + 2)
            x->SetStatus(Area::Status::NextArea);
    }
}

void MapObjManager::OnClickMapObj(MapObj* m) {
    // Iterates over a copy, because a listener that adds or removes listeners would invalidate
    // iteration over OnClickEvent itself.
    std::vector<MapObj::OnClickDel> listeners = OnClickEvent;
    for (auto& l : listeners)
        if (l) l(m);
}
