#pragma once
// A bomb that clears the four cells next to it at once. It combines with nothing but a
// colour bomb, and blasts even as a colour bomb's consumed partner.
#include "engine/core/Object.h"
#include "game/puzzle/pieces/BombPieceBase.h"

#include <vector>

class SmallCrossBomb : public BombPieceBase {
public:
    std::vector<engine::Vector2> deleteList;
    // Its glow, for as long as the bomb lives.
    engine::Ref<EffectBase> cbpe;

    const char* ClassName() const override { return "SmallCrossBomb"; }
    std::string SpritePath(::PieceColor color) const override;
    void OnCreateEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
};
