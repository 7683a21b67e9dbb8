#pragma once
// The one place where a player action becomes server commands. Each public method is
// one operation: it fills a fresh ApiPackage, sends it through CallAPI, stores what the
// answers carry and hands the caller the part it asked for. Connections keeps no
// state: make one per operation and drop it.
//
// Every operation returns the packet number (-1 when nothing was sent). On a failed
// package every callback gets its failure value (null, 0, false) with the error flag,
// in the order the commands were added; when the answer forces a return to the title
// no callback runs at all. The operations are defined by group: the login chain in
// Connections_Login.cpp, the puzzle requests in Connections_Puzzle.cpp.
#include "game/data/net/ApiPackage.h"
#include "game/data/net/HTTPPacket.h"
#include "game/data/net/RESPONSE_STATE.h"
#include "game/data/requests/StageList.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/requests/UserInit.h"
#include "game/framework/boot/Delegates.h"
#include "game/puzzle/Item.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/requests/Connections_Story.types.h"
#include "game/data/requests/Connections_Events.types.h"
#include "game/data/requests/Connections_Presents.types.h"
#include "game/data/requests/Connections_Payment.types.h"
#include "game/data/requests/Connections_Transfer.types.h"

class CharacterList;
class PuzzleStart;
class PuzzleContinue;
class Puzzle_Shuffle;

class Connections {
public:
    // Sends the package (loading icon when it asks for one) with the answer routing.
    int CallAPI(std::shared_ptr<ApiPackage> pac);

    // --- title and the login chain ------------------------------------------------------
    // title_init; callback when the answer arrives, failed or not (not on a forced return).
    int ConnectionInTitle(NoParameterDel callback);
    // user_init {sex}, title_init; the new account goes to callback.
    int CreateNewUser(int sex, CallbackReceiveOneData<UserInit> callback);
    // title_init, then the login chain; callback gets phase 4's user_info. A failed
    // title_init hands it null with the error flag; later phases go back to the title
    // on failure and never call it.
    int GetDataInTitle(CallbackReceiveOneData<UserInfo> callback);
    // The login chain from phase 1: events, tasks, stages, schedule, pending tutorials.
    int GetDataInMapFirst(CallbackReceiveOneData<UserInfo> callback);
    // Back from a puzzle: the personal coin sale, with its release test; callback on success.
    int GetDataInMapFromPuzzle(NoParameterDel callback);
    // The phase-2 fetch that the first tutorial skipped; callback failed or not.
    int GetLeftDataInMap(NoParameterDel callback);
    int GetUserInfo(CallbackReceiveOneData<UserInfo> callback, bool isShowLoadingIcon);
    int GetUserInfoAndPresentCount();
    int GetUserInfoAndStageList(CallbackReceiveOneData<UserInfo> callback);
    int GetUserInfoAndStageList_Test(NoParameterDel onEnd);
    int GetUserCharacter(CallbackReceiveList<CharacterList> callback);
    int SendAnimeOffData();

    // --- puzzle requests ----------------------------------------------------------------
    // Lowers the stored heart count by 1 first when the network is reachable.
    int PuzzleStart(const StageList& stage, const std::vector<LumoraProject::Item>& useItem,
                    CallbackReceiveOneData<::PuzzleStart> callback, int heart_num);
    // item: 4 counts, piece_color: 6, piece_type: 14 (shorter lists are padded with 0).
    int PuzzleFinish(int category, int event_id, int stage_id, int play_result, int score, int rest_value, int combo,
                     int target_obj_num, const std::vector<int>& item, const std::vector<int>& piece_color,
                     const std::vector<int>& piece_type, NoParameterDel callback);
    int PuzzleContinue(const StageList& stage, int continue_count, CallbackReceiveOneData<::PuzzleContinue> callback);
    int PuzzleShuffle(const StageList& stage, int shuffle_count, CallbackReceiveOneData<Puzzle_Shuffle> callback);
    int RequestScoreReset(const StageList& stageData, CallbackReceiveOneData<StageList> callback);
    int UseItemInPuzzle(NoParameterDel callback);
    int BuyItem(LumoraProject::Item item, CallbackReceiveOneData<bool> callback);
    int BuyItem(int id, CallbackReceiveOneData<bool> callback);

    // --- stories, cats, profile, tutorial, bottle mail and adverts ---
#include "game/data/requests/Connections_Story.members.h"

    // --- events, friends, hard mode, collections and master data ---
#include "game/data/requests/Connections_Events.members.h"

    // --- the present box ---
#include "game/data/requests/Connections_Presents.members.h"

    // --- payments, VIP tickets and the exchange office ---
#include "game/data/requests/Connections_Payment.members.h"

    // --- social link, tasks and account transfer ---
#include "game/data/requests/Connections_Transfer.members.h"

    // The verdict on the last answer, success or not (the title explains it).
    static RESPONSE_STATE LastResponseState();
    // A request token: the build's fixed text for key ("hash", "continue_hash",
    // "shuffle_hash") and the seconds since the scene loaded.
    static std::string RequestToken(const std::string& key);
    // Platform hooks: whether any network is reachable, and the analytics event log.
    static inline std::function<bool()> IsNetworkReachable;
    static inline std::function<void(const std::string&)> LogAnalyticsEvent;

    // The stage split after a stored stage list: the last category-1 row becomes the
    // current main stage, category-2 rows the sudden stages. resetToEmpty starts from an
    // empty main-stage record instead of none.
    static void SplitStageList(const std::vector<std::shared_ptr<StageList>>* rows, bool resetToEmpty);

private:
    static void OnResponse(ApiPackage& pac, HTTP_REQUEST_EVENT requestEvent, const std::shared_ptr<HTTPPacket>& packet);
    static void UpdateLastResponseState(const HTTPPacket& packet);
    static bool IsForceToTitle(const HTTPPacket& packet);
    static void BackToTitlieWhenFailure(bool isShowPopup);
    static void UpdateServerTime(const HTTPPacket& packet);

    int GetDataFirstInMapPhase2(CallbackReceiveOneData<UserInfo> callback);
    int GetDataFirstInMapPhase3(CallbackReceiveOneData<UserInfo> callback);
    int GetDataFirstInMapPhase4(CallbackReceiveOneData<UserInfo> callback);
    // The phase-2 commands; afterLoginBonus runs from the login_bonus handler.
    static void AddPhase2Commands(ApiPackage& pac, std::function<void(bool isError)> afterLoginBonus);
    static void Analytics(const std::string& name);
};
