#pragma once
// A picture buried under ground overlays, spanning several cells. It is found once the
// ground over every one of its cells is gone, and then revealed at the next rest. Statues
// are not pieces: they stand in no cell, take no hits and never move.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/framework/util/LayerData.h"
#include "game/puzzle/board/IndexMap.h"
#include "game/puzzle/stage/PieceDataType.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class PuzzlePanel;
class StatuePieceData;

class Statue : public engine::Behaviour {
public:
    // What a statue code covers: the cells as offsets from the anchor, the turn of the
    // picture and where the picture goes, in cells from the anchor.
    struct Shape {
        int size = 0;  // 1 small (2x1), 2 middle (2x3), 3 large (3x6 codes, 3x5 cells); 0 no statue
        std::vector<engine::Vector2> cells;
        float rotation = 0;
        engine::Vector2 offset{0};
    };
    static bool IsStatueCode(PieceDataType code);
    static bool IsCollaborationCode(PieceDataType code);
    static Shape ShapeOf(PieceDataType code);
    // The code's member name ("Statue2x3_Up", "StatueCollaboration3x6_Left").
    static std::string CodeName(PieceDataType code);

    // Covered cells left; -1 until counted.
    int hp = -1;
    // Every covered cell; true once uncovered.
    IndexMap<bool> CheckIndexs;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> flash;
    engine::Ref<engine::Animation> _Animation;
    std::shared_ptr<engine::Sprite> sprite_2x1, sprite_4x2, sprite_3x6;
    LayerData defLayerData;
    std::shared_ptr<StatuePieceData> pieceData;

    virtual void Init(engine::Vector2 index, PieceDataType pdt);
    virtual void SetPosAndIndexs(engine::Vector2 index, PieceDataType pdt);
    virtual void SetSprite(engine::Vector2 index, PieceDataType pdt);

    bool IsFound() const { return hp <= 0; }
    void CheckAllIndexAndSetHP(PuzzlePanel* puzzlePanel);
    void OnDeletePiece(engine::Vector2 index, PuzzlePanel* puzzlePanel);
    void DeleteStatue(PuzzlePanel* puzzlePanel);
    bool IsDelete() const;
    void ChangeToTopLayer();
    void BackToDefaultLayer();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("spriteRenderer", spriteRenderer);
        v("flash", flash);
        v("_Animation", _Animation);
        v("sprite_2x1", sprite_2x1);
        v("sprite_4x2", sprite_4x2);
        v("sprite_3x6", sprite_3x6);
    }

protected:
    // The name the object takes, and the record's kind.
    virtual const char* KindName() const { return "Statue"; }

private:
    engine::Routine RevealProgress(engine::Ref<PuzzlePanel> panel);
    void Report();
};
