// Connections members: stories, cats, profile, tutorial, bottle mail and adverts. Included inside the class body of Connections.

    // story_finish, the GoTask step when pending, task_list; then a second package (the
    // StartStory step when pending, cats, present count, stages, user) and, while bottle
    // mail is open without a known state, a third for that state. callback gets the
    // finish rows once all of them succeeded, and is not called after a failure.
    int RequestStoryFinish(int story_id, CallbackReceiveList<StoryFinishData> callback);
    // task_finished {category, event_id}: the last finished task of that category and event.
    int GetTaskFinished(int category, int event_id, CallbackReceiveOneData<int> callback);
    // The rewards of cats that came back, then the fresh cat rows (not stored here).
    int GetPresentCharaReward(CallbackReceiveList<RewardInfoData> callbackCharaReward,
                              CallbackReceiveList<CharacterList> callbackCharaList);
    // Ends a cat's adventure early; the rewards go to callback before the refreshes are stored.
    int RequestCharacterReleaseEnd(int chara_id, CallbackReceiveList<RewardInfoData> callback);
    // Makes a cat that is far away appear on the island at once.
    int RequestCharacterAppear(int chara_id, CallbackReceiveOneData<bool> callback);
    int RequestCharacterRename(int chara_id, const std::string& name, CallbackReceiveOneData<bool> callback);
    // Takes a cat along into the puzzles (or no longer, with NONE); the map clock is not
    // recomputed, since no cat's times change.
    int RequestTakeCatToPuzzle(int chara_id, CallbackReceiveOneData<bool> callback,
                               LumoraProject::CatSnackStatus catSnackStatus);
    // callback gets what the cat now wears; callbackChara follows once the cat list is stored.
    int RequestCharacterEquip(int chara_id, int equipment_id, CallbackReceiveOneData<CharacterEquipData> callback,
                              NoParameterDel callbackChara);
    int RequestCharacterEquipRemove(int chara_id, int kind, CallbackReceiveOneData<CharacterEquipData> callback);
    // The new user record is announced under character_set_favorite, not user_info.
    int RequestCharacterSetFavorite(int chara_id, NoParameterDel callback);

    // A new name; name_type is sent back as the user record has it.
    int RequestUserProfileUpDate(int name_type, const std::string& name_value, CallbackReceiveOneData<bool> callback);
    // Wears a badge (its collection id), or takes it off with 0; refreshes the collections.
    int RequestUserProfileUpDate(int canbatch_id, CallbackReceiveOneData<bool> callback);
    int RequestUserProfileUpDate(int name_type, const std::string& name_value, int canbatch_id,
                                 CallbackReceiveOneData<bool> callback);
    // Reports a finished tutorial; it leaves the pending list only when the server agrees.
    // callback runs after the answer either way, not after a failed package.
    int RequestUserTutorialProgress(KindTutorial tutorial_id, NoParameterDel callback);
    // The current bottle, then the bottle-mail state and the present count.
    int GetMessageReceive(CallbackReceiveOneData<MessageReceiveData> callback);
    int RequestMessageSend(const std::string& message, int to_user_id, CallbackReceiveOneData<bool> callback);
    int RequestMessageSend(const std::string& message, CallbackReceiveOneData<bool> callback);
    // The bonus video's rewards; callback only on success.
    int GetAdRewardMain(const std::string& type, ParameterDel<std::vector<RewardData>> callback);
    // Milliseconds until the next bonus video; callback only on success.
    int GetAdTime(ParameterDel<std::int64_t> callback);
    // The reward of an advert task once its advert was watched.
    int RequestAdvertiseReward(const TaskListData& taskData, CallbackReceiveList<RewardInfoData> callback);

private:
    int RequestStoryFinishPhase2(int story_id, NoParameterDel callback);
    int RequestStoryFinishPhase3(NoParameterDel callback);
    // The shared present_count handler.
    static void CallbackPresentCount(int result, bool isError);

public:
