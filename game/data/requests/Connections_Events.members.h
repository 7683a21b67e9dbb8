// Connections members: events, friends, hard mode, collections and master data. Included inside the class body of Connections.

    // Events.
    // event_info; for a small or middle event also event_ranking_reward (stored). The
    // details reach callback before the ranking rewards are stored.
    int GetEventInfo(int event_id, CallbackReceiveOneData<EventInfoData> callback, LumoraProject::EventType type);
    // Unlocks a past event for its price: event_payment_past, then the past events,
    // which replace DataManager::PastEventDatas (no store, no event).
    int RequestEventPaymentPast(int event_id, CallbackReceiveOneData<bool> callback);
    int GetEventInfoList(int event_status, CallbackReceiveList<EventInfoListData> callback);
    // The caller stores the ranking.
    int GetRankingSetEvent(int event_id, CallbackReceiveOneData<RankingSetEventData> callback);

    // Friends.
    // Stores the friend list; callback after that, not on failure.
    int GetFriendList(NoParameterDel callback);
    // Sends (present_heart) or asks for (request_heart) hearts, then the fresh friend
    // rows; both answers go to the caller unstored.
    int RequestPresentHeart(const std::vector<int>& target_user_id_list, CallbackReceiveList<int> callbackH,
                            CallbackReceiveList<FriendListData> callbackF);
    int RequestRequestHeart(const std::vector<int>& target_user_id_list, CallbackReceiveList<int> callbackH,
                            CallbackReceiveList<FriendListData> callbackF);
    // Another player's card and collection, unstored.
    int GetFriendProfile(int target_user_id, CallbackReceiveOneData<ProfileData> callback,
                         CallbackReceiveList<CollectionListData> callbackList);

    // Hard mode, collections, master data.
    int GetHardModeStageList(int group_id, CallbackReceiveOneData<HardStageList> callback);
    int GetCollectionList(CallbackReceiveList<CollectionListData> callback);
    // The four server-side master tables, stored with update events; onGet after the
    // stage table, not on failure. The game reads its master tables from their bundle.
    int GetAllMasterData(NoParameterDel onGet);
