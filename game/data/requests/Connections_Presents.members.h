// Connections members: the present box. Included inside the class body of Connections.

    // The waiting and the received presents, unstored.
    int GetPresentList(CallbackReceiveList<PresentListData> callback);
    int GetPresentReceivedList(CallbackReceiveList<PresentListData> callback);
    // Receives one present (its kind and id), then refreshes the count, items (with an
    // update event) and collections; callback runs before those are stored.
    int RequestPresentReceive(const PresentListData& data, CallbackReceiveList<PresentReceiveData> callback);
    // The same for every waiting present; the item list is replaced without an event.
    int RequestPresentReciveAll(CallbackReceiveList<PresentReceiveData> callback);
    // Stores the waiting count; callback on success only.
    int GetPresentCount(NoParameterDel callback);
    // The reward popups the island shows on opening. A successful answer fetches the
    // cats, equipment, tasks and stages again (a reward may have changed them) before
    // callback gets the popups; any failure leaves callback uncalled.
    int GetPresentPopupInfo(CallbackReceiveList<RewardInfoData> callback);
    // character_list, character_equip_list, task_list, stage_list, all stored (the
    // stages split again); callback on success only.
    int UpdateUserDataForPresent(NoParameterDel callback);
