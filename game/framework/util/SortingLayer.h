#pragma once
// Gives every renderer below its object one sorting layer and order (the island sorts its
// map objects and characters by depth with it). Renderers are gathered once.
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

class SortingLayer : public engine::Behaviour {
public:
    std::string SortingLayerName;
    int SortingLayerOrder = 0;
    bool IsAutoSortingWhenGameStart = true;
    std::vector<engine::Ref<engine::Renderer>> allRenderer;
    std::vector<engine::Ref<engine::Renderer>> FixLayerList;

    // This object's and each descendant's first renderer, parent before children.
    void GetAllRenderer();
    virtual void ApplyToAllChildren();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("SortingLayerName", SortingLayerName);
        v("SortingLayerOrder", SortingLayerOrder);
        v("IsAutoSortingWhenGameStart", IsAutoSortingWhenGameStart);
        v("FixLayerList", FixLayerList);
    }
};
