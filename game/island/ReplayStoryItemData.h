#pragma once
// One row of the story replay list: a story (playable or still locked) or the closing text.
#include "game/data/requests/SexType.h"

#include <string>

class MasterTask;

class ReplayStoryItemData {
public:
    bool isPlay = true;      // the row can be replayed
    bool isOnlyStr = false;  // the closing text row
    int story_id = 0;
    std::string story_name;
    SexType sex = SexType::boy;

    ReplayStoryItemData() = default;
    ReplayStoryItemData(const MasterTask& task, bool playable);
    ReplayStoryItemData(int id, std::string name, bool playable) : isPlay(playable), story_id(id), story_name(std::move(name)) {}
    // The closing text row (not playable).
    static ReplayStoryItemData OnlyText();
};
