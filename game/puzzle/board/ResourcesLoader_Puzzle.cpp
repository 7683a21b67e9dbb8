// The resource loader's puzzle-board part: piece and cell objects from their templates,
// the board background with its outline, and the piece pictures by colour.
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/BornPointGrid.h"
#include "game/puzzle/board/CanPutNoThroughGrid.h"
#include "game/puzzle/board/KeyHoleGrid.h"
#include "game/puzzle/board/NormalGrid.h"
#include "game/puzzle/board/SpaceNoThroughGrid.h"
#include "game/puzzle/board/SpaceThroughGrid.h"
#include "game/puzzle/board/WarpGrid.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/turn/PuzzlePanel.h"

namespace {
// The short name once InitInPuzzle registered it; its resource path serves a board built
// without the start sequence (tools and tests).
std::string TemplateKey(const std::map<std::string, std::shared_ptr<engine::Prefab>>& prefabs, const std::string& name) {
    // An entry whose prefab is null counts as not registered, so the search goes on through the
    // pairs of short name and path in PuzzleTemplates(). The first pair with the same name wins.
    auto it = prefabs.find(name);
    if (it != prefabs.end() && it->second) return name;
    for (const auto& [n, path] : ResourcesLoader::PuzzleTemplates())
        if (n == name) return path;
    // A name found in neither place is passed on unchanged, which leaves it to GetGameObject to
    // deal with.
    return name;
}
}  // namespace

namespace {
// Born points, see-through holes and fixed cells have no tile of their own; a mark shows
// the player what the cell does.
void AddCellMark(Grid* grid) {
    // These defaults serve the born point and the see-through hole; the fixed cell replaces layer
    // and order along with its picture.
    const char* sprite = nullptr;
    const char* layer = "Board";
    int order = 1;
    switch (grid->Type()) {
        case GridType::BornPoint: sprite = "Images/Board/BornPoint"; break;
        case GridType::SpaceThrough: sprite = "Images/Board/HoleThrough"; break;
        case GridType::CanPutNoThroughGrid:
            sprite = "Images/Board/FixedCell";
            layer = "Piece";
            order = 25;
            break;
        // Other cell types leave before the object is created, so they get no empty "mark" child.
        default: return;
    }
    engine::GameObject* mark = engine::GameObject::Create("mark");
    mark->transform()->SetParent(grid->transform(), false);
    auto* sr = mark->AddComponent<engine::SpriteRenderer>();
    sr->sprite = ResourcesLoader::Instance()->GetSprite(sprite);
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
}
}  // namespace

// Goes through the same key lookup as pieces and grids, so callers pass the short name, as
// WallManager does with "Wall".
engine::GameObject* ResourcesLoader::GetPuzzleTemplateObject(const std::string& name, engine::Transform* parent) {
    return GetGameObject(TemplateKey(prefabs, name), parent);
}

// An empty result means that the type has no template, and CreatePiece then gives up. A new piece
// type needs its case here before CreatePiece can build it.
std::string ResourcesLoader::PieceTemplateName(PieceType type) {
    switch (type) {
        case PieceType::Normal: return "Piece2";
        case PieceType::Bomb_Stripe: return "StripeBomb";
        case PieceType::Bomb_Border: return "BorderBomb";
        case PieceType::Bomb_Wrapping: return "WrappingBomb";
        case PieceType::Bomb_Color: return "ColorBomb";
        case PieceType::Bomb_SmallCross: return "SmallCrossBomb";
        case PieceType::Bomb_Cross: return "CrossBomb";
        case PieceType::SpaceThrough: return "SpaceThrough";
        case PieceType::SpaceNoThrough: return "SpaceNoThrough";
        case PieceType::Chart: return "ChartPiece";
        case PieceType::Rock: return "RockPiece";
        case PieceType::Apple: return "ApplePiece";
        case PieceType::SmallRock: return "SmallRock";
        case PieceType::Key: return "KeyPiece";
        case PieceType::AppleBlue: return "AppleBluePiece";
        case PieceType::HPRecoveryPiece: return "HPRecoveryPiece";
        case PieceType::Ground: return "GroundPiece";
        case PieceType::Parterre: return "ParterrePiece";
        case PieceType::BigRock: return "BigRockPiece";
        case PieceType::AddScore: return "AddScorePiece";
        default: return {};
    }
}

// Maps the type to a template name, then the name to a prefab key, and returns the piece component
// of the new object. Init is not called here, so the piece still has to be given its index, data
// and panel. The result may be null and must be checked.
BasePiece2* ResourcesLoader::CreatePiece(PieceType type, engine::Transform* parent, engine::Vector3 localPosition) {
    const std::string name = PieceTemplateName(type);
    if (name.empty()) {
        // A treasure box gets null without a log entry; other types that have no template are
        // reported as errors.
        if (type != PieceType::TreasureBox)
            engine::Log::Error(std::string("CreatePiece(...) not support PieceType '") + PieceTypeName(type) + "' ...");
        return nullptr;
    }
    engine::GameObject* go = GetGameObject(TemplateKey(prefabs, name), parent, localPosition);
    return go ? go->GetComponent<BasePiece2>() : nullptr;
}

// Tries a template first for key holes and warps, and otherwise builds a bare object with the
// component that fits the type. Both ways meet again below, where the cell is placed, initialised
// and marked, so a change there reaches every kind of cell.
Grid* ResourcesLoader::CreateGrid(engine::Transform* parent, engine::Vector2 index, PiecePool* pool,
                                  const GridData& data) {
    Grid* grid = nullptr;
    // Gives null both when no object could be made and when the object carries no Grid, so either
    // case falls through to the plain build below.
    auto fromTemplate = [&](const std::string& name) -> Grid* {
        engine::GameObject* go = GetGameObject(TemplateKey(prefabs, name), parent);
        return go ? go->GetComponent<Grid>() : nullptr;
    };
    if (data.GridType == GridType::KeyHole) grid = fromTemplate("KeyHoleGrid");
    else if (data.GridType == GridType::Warp) grid = fromTemplate("WarpGrid");
    if (!grid) {
        // Cells without a template draw nothing themselves: their tiles show them.
        engine::GameObject* go = engine::GameObject::Create("");
        go->transform()->SetParent(parent, false);
        // The KeyHole and Warp cases are reached when their template gave no grid. A new cell type
        // needs its own case here, because grid is used without a check after this block.
        switch (data.GridType) {
            case GridType::SpaceThrough: grid = go->AddComponent<SpaceThroughGrid>(); break;
            case GridType::SpaceNoThrough: grid = go->AddComponent<SpaceNoThroughGrid>(); break;
            case GridType::BornPoint: grid = go->AddComponent<BornPointGrid>(); break;
            case GridType::CanPutNoThroughGrid: grid = go->AddComponent<CanPutNoThroughGrid>(); break;
            case GridType::KeyHole: grid = go->AddComponent<KeyHoleGrid>(); break;
            case GridType::Warp: grid = go->AddComponent<WarpGrid>(); break;
            case GridType::Normal: grid = go->AddComponent<NormalGrid>(); break;
        }
    }
    grid->transform()->SetLocalPosition(PuzzlePanel::IndexToLocalPos(index));
    // Init hands the grid its data before AddCellMark asks it for its Type().
    grid->Init(index, pool, data);
    AddCellMark(grid);
    return grid;
}

// True as soon as one of the listed cells has a background. Positions without a cell, or with a
// null one, count as having none, so an empty list gives false.
bool ResourcesLoader::IsHadBackground(const IndexMap<Grid*>& grids, const std::vector<engine::Vector2>& indices) {
    for (engine::Vector2 v : indices)
        if (Grid* const* g = grids.Find(v); g && *g && (*g)->IsHadBackground()) return true;
    return false;
}

// Each cell that has a background gets its own tile, and its outline is worked out from the
// neighbours in the same map. The map must therefore hold the whole board before this runs, or
// edges would be drawn towards cells that are still to come.
void ResourcesLoader::CreatePuzzleBackground(const PuzzleStageData& /*data*/, const IndexMap<Grid*>& grids) {
    for (const auto& [index, grid] : grids)
        if (grid && grid->IsHadBackground()) CreateGridBackground(grid, "BG/GridBackground_1", grids);
}

// Puts a tile under the cell and adds border pieces to it, chosen by which of the eight neighbours
// have a background. A lone cell gets the four edge_horn corners and no lines. A cell with all
// eight neighbours gets nothing but its tile.
void ResourcesLoader::CreateGridBackground(Grid* grid, const std::string& templateName, const IndexMap<Grid*>& grids) {
    engine::GameObject* tile = GetGameObject(templateName, grid->transform());
    if (!tile) return;
    const engine::Vector2 i = grid->Index;
    // Looked up directly (as IsHadBackground does for a list): eight neighbours of every cell.
    auto has = [&](float dx, float dy) {
        // Find gives a pointer to the stored entry, so a position off the map and a null entry are
        // two separate tests. Both count as empty, which closes the outline at the rim of the
        // board.
        Grid* const* g = grids.Find(engine::Vector2(i.x + dx, i.y + dy));
        return g && *g && (*g)->IsHadBackground();
    };
    // Up is +y and right is +x, the same directions that WallManager::GetNextIndex uses.
    const bool up = has(0, 1), down = has(0, -1), left = has(-1, 0), right = has(1, 0);
    const bool upRight = has(1, 1), upLeft = has(-1, 1), downRight = has(1, -1), downLeft = has(-1, -1);
    struct Piece {
        bool when;
        const char* name;
        engine::Vector3 pos, scale;
    };
    using V = engine::Vector3;
    // Straight lines span two cells and are drawn by one of them, the left cell of a row or the
    // lower cell of a column, so they are not doubled. For cells (0,0) and (1,0) alone, the first
    // draws the top and bottom lines and its two left corners, and the second adds the two right
    // corners. An edge_hornIn fills the inner corner where a diagonal neighbour is present but the
    // cell straight above or below is not. A scale of -1 mirrors the picture, so one drawing
    // serves several sides.
    const Piece pieces[] = {
        {!up && !upRight && right, "BG\\edge_line", V(0.379f, 0.538f, 0), V(1, 1, 1)},
        {!down && !downRight && right, "BG\\edge_line", V(0.379f, -0.538f, 0), V(1, -1, 1)},
        {!left && !upLeft && up, "BG\\edge_lineH", V(-0.532f, 0.374f, 0), V(1, 1, 1)},
        {!right && !upRight && up, "BG\\edge_lineH", V(0.532f, 0.374f, 0), V(-1, 1, 1)},
        {!up && !right && !upRight, "BG\\edge_horn", V(0.34f, 0.343f, 0), V(1, 1, 1)},
        {!up && !left && !upLeft, "BG\\edge_horn", V(-0.34f, 0.343f, 0), V(-1, 1, 1)},
        {!down && !right && !downRight, "BG\\edge_horn", V(0.34f, -0.343f, 0), V(1, -1, 1)},
        {!down && !left && !downLeft, "BG\\edge_horn", V(-0.34f, -0.343f, 0), V(-1, -1, 1)},
        {upRight && !up, "BG\\edge_hornIn", V(0.19f, 0.57f, 0), V(1, 1, 1)},
        {upLeft && !up, "BG\\edge_hornIn", V(-0.19f, 0.57f, 0), V(-1, 1, 1)},
        {downRight && !down, "BG\\edge_hornIn", V(0.19f, -0.57f, 0), V(1, -1, 1)},
        {downLeft && !down, "BG\\edge_hornIn", V(-0.19f, -0.57f, 0), V(-1, -1, 1)},
    };
    // The conditions are independent, so one cell may get several pieces. They hang on the tile,
    // and their positions are relative to it.
    for (const Piece& p : pieces)
        if (p.when) GetGameObject(p.name, tile->transform(), p.pos, p.scale);
}

// The three getters by colour differ in the PuzzleBaseSetting path they ask for; loading is left
// to GetSprite.
std::shared_ptr<engine::Sprite> ResourcesLoader::GetPieceSprite(PieceColor color) {
    return GetSprite(PuzzleBaseSetting::KomaSpritePath(color));
}

std::shared_ptr<engine::Sprite> ResourcesLoader::GetCrossBombSprite(PieceColor color) {
    return GetSprite(PuzzleBaseSetting::CrossBombSpritePath(color));
}

std::shared_ptr<engine::Sprite> ResourcesLoader::GetWrappingBombSprite(PieceColor color) {
    return GetSprite(PuzzleBaseSetting::WrappingBombSpritePath(color));
}
