#pragma once
// A key: falls and swaps like a piece and is collected when it rests on a key hole.
#include "game/puzzle/pieces/BasePiece2.h"

class KeyPiece : public BasePiece2 {
public:
    bool IsReplaceable() const override { return true; }
    bool IsCanFall() const override { return true; }
    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    bool IsCanDamage(DamgeSource ds) const override { return ds == DamgeSource::DestoryKey; }
    void OnCreateEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    void OnEnterWaitingInputStateEvent() override;
    void OnStartFallEvent() override;
    void OnEndFallEvent() override;
    const char* ClassName() const override { return "KeyPiece"; }
    // Keys on the board now: a late key comes in only while fewer than two are there.
    static inline int KeyCount = 0;
};
