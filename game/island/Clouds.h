#pragma once
// The per-area cloud set: single clouds over the areas beyond the current one, placed
// from its data. The game does not run it; its editor commands author the data (the
// island builds its cloud layer with Clouds2).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "game/island/CloudsData.h"

#include <map>
#include <memory>
#include <vector>

class Clouds : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> mat;
    CloudsData cloudsData;
    engine::Ref<engine::GameObject> template01;  // the child "cloud01"
    engine::Ref<engine::GameObject> template02;  // the child "cloud02"
    bool IsLog = false;
    std::map<int, std::vector<engine::Ref<engine::GameObject>>> clouds;
    engine::Color color{1, 1, 1, 0};

    void Awake() override;
    // Places every cloud of an area beyond nowAreaID.
    void Load(int nowAreaID);
    void Init(int /*nowAreaID*/) {}
    void CloudUpdate(float);

    void Editor_LoadClouds();
    void Editor_ClearAllCloud();
    CloudsData& Editor_GetDataAndHideClouds();
    void Editor_UnlockTest(int unlockArea);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("mat", mat);
        v("cloudsData", cloudsData);
        v("template01", template01);
        v("template02", template02);
        v("IsLog", IsLog);
        v("color", color);
    }

private:
    void Place(const CloudsData::CloudData& d);
};
