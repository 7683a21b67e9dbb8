/*
 * Runs one swap through the steps kept in nowStep, which the timer callbacks advance and
 * GetNextState turns into the next panel state. An allowed swap slides both pieces on a Countdown;
 * when it ends, the pool exchanges them and MatchingFinder looks at the two cells. With a match
 * the result travels on in toPMPara, without one the same timer runs the slide back. The pieces'
 * reactions may move the board on in the middle of this, so the end of the slide checks whether
 * the state still exists.
 */
#include "game/puzzle/turn/PieceExchangeState.h"

#include "engine/core/Transform.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/PuzzleTester.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle/turn/MatchingFinder.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle/turn/ToPieceExchangeParameter.h"
#include "game/puzzle/turn/ToPieceMatchingParameter.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"

namespace {
void PlaySE(SE se) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(se, false);
}
}  // namespace

PieceExchangeState::PieceExchangeState(PuzzlePanel* panel) : PuzzlePanelBaseState(PuzzlePanelState::PieceExchange, panel) {}

// The timer callbacks and PieceExchangeTimerEnd hold their own copy of this flag, so they can
// still read it after the state has gone.
PieceExchangeState::~PieceExchangeState() { *alive_ = false; }

void PieceExchangeState::Enter(std::shared_ptr<PuzzleStateParameter> para) {
    pePara = std::dynamic_pointer_cast<ToPieceExchangeParameter>(para);
    // A missing parameter counts as a refused swap: the next GetNextState returns to waiting for
    // input.
    if (!pePara) {
        nowStep = Step::RefuseOver;
        return;
    }
    if (pePara->IsCanExchange) {
        ExchangePiece();
        return;
    }
    PieceAni shake = PieceAni::CannotMove_Up;
    switch (pePara->InputDir) {
        case PuzzleInput::Dir::Up: shake = PieceAni::CannotMove_Up; break;
        case PuzzleInput::Dir::Down: shake = PieceAni::CannotMove_Down; break;
        case PuzzleInput::Dir::Left: shake = PieceAni::CannotMove_Left; break;
        case PuzzleInput::Dir::Right: shake = PieceAni::CannotMove_Right; break;
    }
    if (pePara->SelectPiece) pePara->SelectPiece->PlayAni(shake, nullptr);
    PlaySE(SE::PieceExchange);
    nowStep = Step::RefuseOver;
}

void PieceExchangeState::StartSlide() {
    // The return slide restarts the same timer from inside its own end call.
    if (_pieceExchangeTimer) {
        _pieceExchangeTimer->Start(true);
        return;
    }
    // The copy captured by the lambdas keeps the flag's memory alive; capturing only this would
    // leave them nothing valid to test.
    auto alive = alive_;
    _pieceExchangeTimer = std::make_unique<Countdown>(
        PuzzleBaseSetting::Get().Exchange_Piece_Time,
        [this, alive] {
            if (*alive) PieceExchangeTimerEnd();
        },
        CDUpdateDel([this, alive](float p) {
            if (*alive) PieceExchangeTimerUpdate(p);
        }));
    _pieceExchangeTimer->Start(true);
}

void PieceExchangeState::ExchangePiece() {
    StartSlide();
    // These two positions stay fixed for the whole swap and serve as the ends of both slides, out
    // and back. Both pieces must be set here, since they are read without a check.
    selectPiece_WorldPos = pePara->SelectPiece->WorldPos();
    targetPiece_WorldPos = pePara->TargetPiece->WorldPos();
    // Set before the animation call, which picks the outward or return variant from nowStep.
    nowStep = Step::PieceExchange;
    PlayPieceExchangeAni();
}

// True when either piece is a colour bomb. Such a swap may act without a match, so the return
// slide leaves out the failure sound.
bool PieceExchangeState::IsColorBomb() const {
    if (!pePara) return false;
    auto isColor = [](const BasePiece2* p) { return p && p->PieceType() == PieceType::Bomb_Color; };
    return isColor(pePara->SelectPiece) || isColor(pePara->TargetPiece);
}

void PieceExchangeState::PlayPieceExchangeAni() {
    const bool vertical = pePara->InputDir == PuzzleInput::Dir::Up || pePara->InputDir == PuzzleInput::Dir::Down;
    PieceAni ani;
    if (nowStep == Step::PieceExchange) {
        PlaySE(SE::PieceExchange);
        ani = vertical ? PieceAni::MoveVertical : PieceAni::MoveHorizontal;
    } else {
        ani = vertical ? PieceAni::MoveVertical_Return : PieceAni::MoveHorizontal_Return;
        if (!IsColorBomb()) PlaySE(SE::PieceExchangeFailure);
    }
    if (pePara->SelectPiece) pePara->SelectPiece->PlayAni(ani, nullptr);
    if (pePara->TargetPiece) pePara->TargetPiece->PlayAni(ani, nullptr);
    PlayExchangeEffect(ani);
}

void PieceExchangeState::PlayExchangeEffect(PieceAni ani) {
    // Half a cell back from the right-hand or upper piece lands on the border between the two:
    // with a cell size of 1 and pieces at x 3 and 4, the effect plays at 4 - 0.5 = 3.5. The return
    // animations match neither branch and play no effect.
    const float half = PuzzlePanel::PieceUnitSize.x / 2;
    if (ani == PieceAni::MoveHorizontal) {
        const engine::Vector3 right = selectPiece_WorldPos.x > targetPiece_WorldPos.x ? selectPiece_WorldPos : targetPiece_WorldPos;
        PuzzleFx::Play(EffectManager::Name::PieceMove_Hor, right - engine::Vector3(half, 0, 0));
    } else if (ani == PieceAni::MoveVertical) {
        const engine::Vector3 up = selectPiece_WorldPos.y > targetPiece_WorldPos.y ? selectPiece_WorldPos : targetPiece_WorldPos;
        PuzzleFx::Play(EffectManager::Name::PieceMove_Ver, up - engine::Vector3(0, half, 0));
    }
}

// Moves both pieces along the line between the stored positions by the share t. With the pieces at
// x 0 and 2 and t at 0.25, the selected one stands at 0.5 and the other at 1.5; on the way back
// they stand at 1.5 and 0.5.
void PieceExchangeState::PieceExchangeTimerUpdate(float t) {
    BasePiece2* a = pePara->SelectPiece;
    BasePiece2* b = pePara->TargetPiece;
    if (!a || !b) return;
    if (nowStep == Step::PieceExchange) {
        a->transform()->SetPosition(selectPiece_WorldPos + (targetPiece_WorldPos - selectPiece_WorldPos) * t);
        b->transform()->SetPosition(targetPiece_WorldPos + (selectPiece_WorldPos - targetPiece_WorldPos) * t);
    } else if (nowStep == Step::PieceExchangeBack) {
        a->transform()->SetPosition(targetPiece_WorldPos + (selectPiece_WorldPos - targetPiece_WorldPos) * t);
        b->transform()->SetPosition(selectPiece_WorldPos + (targetPiece_WorldPos - selectPiece_WorldPos) * t);
    }
}

void PieceExchangeState::PieceExchangeTimerEnd() {
    PiecePool* pool = piecePool();
    if (!pool) return;
    if (nowStep == Step::PieceExchangeBack) {
        // The return slide has only moved the pictures; this puts the pool's cells back as well,
        // before the state reports that it is over.
        pool->PieceExchange(pePara->TargetIndex, pePara->SelectIndex);
        nowStep = Step::ExchangeBackOver;
        return;
    }
    if (nowStep != Step::PieceExchange) return;
    // The pool must hold the swapped pieces before the search, because the finder works on the
    // pool's contents.
    pool->PieceExchange(pePara->SelectIndex, pePara->TargetIndex);
    std::vector<MatchingData> matches =
        MatchingFinder(*pool).GetMatching({pePara->SelectPiece->Index, pePara->TargetPiece->Index});
    BasePiece2* select = pePara->SelectPiece;
    BasePiece2* target = pePara->TargetPiece;
    const bool matched = !matches.empty();
    if (!matched) {
        PuzzleTester* tester = PuzzleTester::Instance();
        // With the tester's free replacement the pieces stay swapped without a match, and the
        // early return means no move is counted.
        if (tester && tester->IsFreeReplace) {
            nowStep = Step::RefuseOver;
            select->OnExchangeEvent(target);
            target->OnExchangeEvent(select);
            return;
        }
        StartSlide();
        // Must come before PlayPieceExchangeAni, which would otherwise play the outward animation
        // again.
        nowStep = Step::PieceExchangeBack;
        PlayPieceExchangeAni();
    } else {
        toPMPara = std::make_shared<ToPieceMatchingParameter>();
        toPMPara->MatchingDatas = std::move(matches);
        nowStep = Step::FindedMatching;
    }
    // Bombs combine and colour bombs fire here; such a deletion moves the board on.
    auto alive = alive_;
    // From here on the local pointers are used instead of pePara, since the first reaction may end
    // this state and release its members.
    select->OnExchangeEvent(target);
    if (*alive) target->OnExchangeEvent(select);
    const bool stillHere = *alive && IsCurrent();
    // An unmatched swap that left the board in this state is free. A match costs one move, and so
    // does a reaction that took the board elsewhere. Nothing below touches a member, so it also
    // works when the state has been destroyed.
    if (!matched && stillHere) return;
    if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) main->SubMoveCount(true, 1);
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) ++pdm->UseMoveCount;
}

void PieceExchangeState::Update() {
    if (_pieceExchangeTimer) _pieceExchangeTimer->Update();
}

void PieceExchangeState::Quit() {
    // A refused swap ends right after its shake has started, so the animation is left to play out
    // instead of being reset.
    if (!pePara || !pePara->IsCanExchange) return;
    if (pePara->SelectPiece) pePara->SelectPiece->PlayAni(PieceAni::Default, nullptr);
    if (pePara->TargetPiece) pePara->TargetPiece->PlayAni(PieceAni::Default, nullptr);
}

PuzzlePanelBaseState::Next PieceExchangeState::GetNextState() {
    if (nowStep == Step::RefuseOver || nowStep == Step::ExchangeBackOver) return {PuzzlePanelState::WaitingInput, nullptr};
    if (nowStep == Step::FindedMatching) return {PuzzlePanelState::PieceMatching, toPMPara};
    return {State, nullptr};
}
