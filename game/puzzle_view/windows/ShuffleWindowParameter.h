#pragma once
// PuzzleShuffleWindow: the started stage, the shuffle on offer and what runs after a
// purchase (the board's shuffle).
#include "game/data/requests/Shuffle_Object.h"
#include "game/data/requests/StageList.h"
#include "game/framework/ui/WindowParameter.h"

#include <memory>

class ShuffleWindowParameter : public WindowParameter {
public:
    ShuffleWindowParameter(std::shared_ptr<StageList> stage, std::shared_ptr<LumoraProject::Shuffle_Object> shuffleObj,
                           NoParameterDel del)
        : stage(std::move(stage)), shuffleObj(std::move(shuffleObj)), del(std::move(del)) {}

    std::shared_ptr<StageList> stage;
    std::shared_ptr<LumoraProject::Shuffle_Object> shuffleObj;
    NoParameterDel del;
};
