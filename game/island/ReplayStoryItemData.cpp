/*
 * Builds rows from a task's id and title or as bare closing text; neither sets sex, which stays at
 * its default.
 */
#include "game/island/ReplayStoryItemData.h"

#include "game/data/master/MasterTask.h"

ReplayStoryItemData::ReplayStoryItemData(const MasterTask& task, bool playable)
    : isPlay(playable), story_id(task.story_id), story_name(task.title) {}

ReplayStoryItemData ReplayStoryItemData::OnlyText() {
    ReplayStoryItemData d;
    d.isPlay = false;
    d.isOnlyStr = true;
    return d;
}
