#pragma once
// The per-area cloud set: which cloud covers which area, where and how large. Authored by
// the cloud editor commands of Clouds.
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class CloudsData {
public:
    struct CloudData {
        int AreaID = 0;
        int ObjTypeID = 1;  // 1: the first cloud template, anything else the second
        engine::Vector3 Scale{1};
        engine::Vector3 Position{0};  // world

        template <class V>
        void Fields(V& v) {
            v("AreaID", AreaID);
            v("ObjTypeID", ObjTypeID);
            v("Scale", Scale);
            v("Position", Position);
        }
    };

    std::vector<CloudData> CloudDatas;

    void Clear() { CloudDatas.clear(); }
    // An entry from a placed cloud named after its area id; other names log and add nothing.
    void AddData(engine::GameObject* g, int objTypeID, bool isLog);

    template <class V>
    void Fields(V& v) {
        v("CloudDatas", CloudDatas);
    }
};
