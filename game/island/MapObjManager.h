#pragma once
// Builds the island once per island start: the base map with its areas, whose statuses
// follow the player's task progress, the map objects that stand at that progress, sorted
// for drawing by depth, and the cloud layer. Stories later place and remove single
// objects and unlock the next area through it.
//
// Object and map names come from master data: they are asset keys, never paths.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/island/Area.h"
#include "game/island/MapObj.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class MasterArea;
class MasterMapobject;
class Clouds2;
class SortingLayer;

namespace MapControl {
class MapCameraController;
}

class MapObjManager : public engine::Behaviour {
public:
    static inline const std::string MapObjSortingLayerName = "MapObj";
    static constexpr int MapObjSortingLayerStartOrder = 1000;
    static constexpr int MapObjSortingLayerOrderStep = 10;
    static constexpr int MapObjSortingLayerOrderMax = 2000;
    static inline const std::string resPath = "assets/resources";

    bool IsShowRedLine = true;
    bool IsShowRedName = true;
    bool IsShowLayerIndex = true;
    bool IsLogObjLoadInfo = true;
    engine::Ref<engine::GameObject> map;
    std::vector<MapObj::OnClickDel> OnClickEvent;
    // Every area of the base map by AreaID, in registration order.
    std::vector<std::pair<int, engine::Ref<Area>>> AllArea;
    engine::Ref<Area> NowArea;
    int Test_LastClear_TastID = 3;  // the task id used in the local server type
    engine::Ref<Clouds2> clouds;

    void Init(MapControl::MapCameraController* cameraController);
    // Story action: places one object where its master row puts it (the position
    // arguments are not used).
    void CreateMapObj(int mapObjID, float x, float y, float z);
    void DeleteMapObj(int mapObjID);
    bool IsExist(int mapObjID) const;
    // Story action: the current area is cleared, the next one becomes current and the one
    // after it next. NowArea stays.
    void UnlockNextArea();
    void OnClickMapObj(MapObj* m);

    Area* FindArea(int areaID) const;
    // The task progress the island is built for.
    int LatestTaskID() const;

    // 1000 - trunc(10 z): a larger z is drawn below.
    static int SortingOrderForZ(float z);
    // A master-data resource name may only name an asset: no "..", no absolute or drive
    // path, no separator or backslash, no NUL or control character, not empty (logged).
    static bool IsSafeAssetKey(std::string_view name);
    // Which areas get which status for the latest task id; the current row's area id
    // (the first row's when none qualifies), or 0 for an empty table.
    static int CurrentAreaID(const std::vector<std::shared_ptr<MasterArea>>& areas, int latestTaskID);
    static Area::Status StatusFor(int areaID, int currentAreaID);
    static bool StandsAt(const MasterMapobject& row, int latestTaskID);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("IsShowRedLine", IsShowRedLine);
        v("IsShowRedName", IsShowRedName);
        v("IsShowLayerIndex", IsShowLayerIndex);
        v("IsLogObjLoadInfo", IsLogObjLoadInfo);
        v("Test_LastClear_TastID", Test_LastClear_TastID);
    }

private:
    void LoadMap();
    void InitAreas(int latestTaskID);
    void LoadAllOldMapObj(int latestTaskID);
    void LoadClouds(MapControl::MapCameraController* cameraController);
    MapObj* LoadObj(const std::string& file_name, std::shared_ptr<MasterMapobject> row);
    void AddMapObjToArea(MapObj* obj);
    void SetSortingLayer(const std::vector<SortingLayer*>& sortingLayers) const;
    engine::GameObject* LoadTemplate(const std::string& resName, const std::string& assetName,
                                     const std::string& bundleName) const;
};
