#pragma once
// Records and forward declarations the events, friends, hard mode, collections and master data operations name.
#include "game/framework/ui/params/LumoraEventType.h"

class EventInfoData;
class EventInfoListData;
class RankingSetEventData;
class FriendListData;
class ProfileData;
class CollectionListData;
class HardStageList;
