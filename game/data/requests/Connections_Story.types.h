#pragma once
// Records and forward declarations the stories, cats, profile, tutorial, bottle mail and adverts operations name.
#include "game/data/requests/CatSnackStatus.h"
#include "game/data/requests/RewardData.h"
#include "game/data/store/KindTutorial.h"

#include <cstdint>

class CharacterEquipData;
class MessageReceiveData;
class RewardInfoData;
class StoryFinishData;
class TaskListData;
