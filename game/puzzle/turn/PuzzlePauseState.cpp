#include "game/puzzle/turn/PuzzlePauseState.h"

#include "engine/core/Time.h"

void PuzzlePauseState::Enter(std::shared_ptr<PuzzleStateParameter> p) {
    para = std::dynamic_pointer_cast<ToPauseStateParameter>(p);
}

void PuzzlePauseState::Update() {
    if (para && para->Time > 0) para->Time -= engine::Time::deltaTime();
}

PuzzlePanelBaseState::Next PuzzlePauseState::GetNextState() {
    if (para && para->Time < 0) return {para->NextState, nullptr};
    return {State, nullptr};
}

void PuzzlePauseState::Quit() {
    if (para && para->OnStateEnd) para->OnStateEnd();
}
