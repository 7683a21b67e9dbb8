#pragma once
// A second form of the board mask that nothing sets up: the non-playable inner cells,
// merged into as few rectangles as their runs allow, are handed to the pieces' material
// ("rectSidePos" left, bottom, right, top; "rectCount" = rectangles - 1, -1 masking nothing).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
}
class PiecePool;
class PuzzleStageData;

class SpritesPieceMask : public engine::Behaviour {
public:
    struct RectData {
        engine::Vector3 Center{0};
        float Half_XSide = 0;
        float Half_YSide = 0;
        engine::Vector2 Index{0};
        std::vector<engine::Vector2> MergeIndex;

        // Neighbouring rows of the same column as one of the cells merged so far.
        bool IsContinuous(const RectData& other) const;
        // The same rows, and some cells of both in neighbouring columns.
        static bool IsCanSecondMerge(const RectData& r, const RectData& q);
    };
    // One cell of the board as the mask sees it.
    struct Cell {
        engine::Vector2 Index{0};
        engine::Vector3 WorldPos{0};
        bool Playable = false;
    };

    std::shared_ptr<engine::Material> PieceMaterial;
    bool IsUseMask = true;
    float _UpLimit = 2.34f;
    float _DownLimit = -3.2f;
    float piece_SideLength = 1;
    bool isUseShader = true;
    int rectCount = 0;
    std::vector<RectData> rects;

    void SetPieceMask(PiecePool* pool, const PuzzleStageData* data);
    // The cells in scan order; the rectangles built from them.
    void SetPieceMask(const std::vector<Cell>& cells, int rowCount);
    void CloseShader();
    void SetMaskDataToShader(const std::vector<engine::Vector4>& rectSidePos);
    static std::vector<RectData> FirstMerge_XDirection(std::vector<RectData> list);
    static std::vector<RectData> SecondMerge_YDirection(std::vector<RectData> list);
    static std::vector<engine::Vector4> ToArray(const std::vector<RectData>& rects);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("PieceMaterial", PieceMaterial);
        v("IsUseMask", IsUseMask);
        v("_UpLimit", _UpLimit);
        v("_DownLimit", _DownLimit);
        v("piece_SideLength", piece_SideLength);
    }
};
