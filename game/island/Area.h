#pragma once
// One area of the island's base map. Its status follows the player's task progress; the
// ground sprites and the objects standing in it show the area colour (white while cleared
// or current, grey while next or far).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/master/MasterArea.h"

#include <map>
#include <memory>
#include <vector>

class MapObj;

class Area : public engine::Behaviour {
public:
    enum class Status : int { Clear = 0, NowPlaying = 1, NextArea = 2, Far = 3 };

    int AreaID = 1;
    std::map<int, engine::Ref<::MapObj>> MapObj;  // the objects standing here, by object id
    std::shared_ptr<MasterArea> AreaData;
    std::vector<engine::Ref<engine::SpriteRenderer>> mapGrounds;
    Status NowStatus = Status::Far;
    bool IsInit = false;
    engine::Ref<engine::GameObject> centerObj;

    static engine::Color ColorOf(Status status);

    void Init(std::shared_ptr<MasterArea> areaData, Status status);
    void SetStatus(Status newStatus);
    // Tints every object of the area with the area colour (after the build).
    void OnOldObjLoadOver();
    engine::Color GetColor() const { return ColorOf(NowStatus); }
    // The "center" child's position, or the origin.
    engine::Vector3 Center() const;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("AreaID", AreaID);
        v("mapGrounds", mapGrounds);
    }

private:
    void TintGrounds();
};
