#pragma once
// Carries out one swap the player asked for: a refused swap shakes the touched piece; an
// allowed one slides both pieces, exchanges them, lets them react and looks for matches
// around both cells. Without a match they slide back and no move is used.
#include "engine/math/Math.h"
#include "game/framework/boot/Countdown.h"
#include "game/puzzle/turn/PieceAni.h"
#include "game/puzzle/turn/PuzzlePanelBaseState.h"

#include <memory>

class ToPieceExchangeParameter;
class ToPieceMatchingParameter;

class PieceExchangeState : public PuzzlePanelBaseState {
public:
    enum class Step : int { RefuseStart = 0, RefuseOver = 1, PieceExchange = 2, FindedMatching = 3, PieceExchangeBack = 4,
                            ExchangeBackOver = 5 };

    explicit PieceExchangeState(PuzzlePanel* panel);
    ~PieceExchangeState() override;

    std::shared_ptr<ToPieceExchangeParameter> pePara;
    std::shared_ptr<ToPieceMatchingParameter> toPMPara;
    std::unique_ptr<Countdown> _pieceExchangeTimer;
    engine::Vector3 selectPiece_WorldPos{0};
    engine::Vector3 targetPiece_WorldPos{0};
    Step nowStep = Step::RefuseStart;

    void Enter(std::shared_ptr<PuzzleStateParameter> para) override;
    void Update() override;
    void Quit() override;
    Next GetNextState() override;
    void ExchangePiece();
    void PlayPieceExchangeAni();
    void PlayExchangeEffect(PieceAni ani);
    void PieceExchangeTimerUpdate(float timePerc);
    void PieceExchangeTimerEnd();
    bool IsColorBomb() const;

private:
    void StartSlide();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
