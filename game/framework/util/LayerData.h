#pragma once
// A sprite's sorting layer and order, saved and restored around temporary changes.
#include <cstdint>
#include <string>
#include <utility>

class LayerData {
public:
    LayerData() = default;
    LayerData(std::string sortingLayerName, int32_t sortingOrder)
        : SortingLayerName(std::move(sortingLayerName)), SortingOrder(sortingOrder) {}

    std::string SortingLayerName;
    int32_t SortingOrder = 0;

    template <class V>
    void Fields(V& v) {
        v("SortingLayerName", SortingLayerName);
        v("SortingOrder", SortingOrder);
    }
};
