#pragma once
// The one place where a player action becomes server commands. Each public method is
// one operation: it fills a fresh ApiPackage, sends it through CallAPI, stores what the
// answers carry and hands the caller the part it asked for. Connections keeps no
// state: make one per operation and drop it.
//
// Every operation returns the packet number (-1 when nothing was sent). On a failed
// package every callback gets its failure value (null, 0, false) with the error flag,
// in the order the commands were added; when the answer forces a return to the title
// no callback runs at all. The operations are defined by group, each in its own
// Connections_<Group>.cpp (login chain, puzzle, story, profile, events, presents,
// payment, transfer); the answer stores they share are in ConnectionsStore.h.
#include "game/data/net/ApiPackage.h"
#include "game/data/net/HTTPPacket.h"
#include "game/data/net/RESPONSE_STATE.h"
#include "game/data/requests/CatSnackStatus.h"
#include "game/data/requests/ObjKind.h"
#include "game/data/requests/RewardData.h"
#include "game/data/requests/StageList.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/requests/UserInit.h"
#include "game/data/store/KindTutorial.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/scenes/TransferData.h"
#include "game/framework/scenes/TypeTransferWay.h"
#include "game/framework/ui/params/LumoraEventType.h"
#include "game/puzzle/Item.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CharacterEquipData;
class CharacterList;
class CollectionListData;
class EventInfoData;
class EventInfoListData;
class FriendListData;
class HardStageList;
class MessageReceiveData;
class PaymentCreditPersonalData;
class PaymentData;
class PaymentExchange;
class PaymentListCreditData;
class PaymentListHeartAllData;
class PresentListData;
class PresentReceiveData;
class ProfileData;
class PuzzleContinue;
class PuzzleStart;
class Puzzle_Shuffle;
class RankingSetEventData;
class RewardInfoData;
class StoryFinishData;
class TaskListData;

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

    // --- events, friends, hard mode, collections and master data ---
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

    // --- the present box ---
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

    // --- payments, VIP tickets and the exchange office ---
    #pragma once
    // None of these returns to the title on failure; typed callbacks get null or false with
    // the error flag.

    // Buys a cat for coins; callback gets the answered bool before the cat, task, user and
    // stage lists of the same answer are stored.
    int RequestPaymentCharacter(int chara_id, CallbackReceiveOneData<bool> callback);
    // Refills the hearts for coins; the form with rest_heart_num prices it for that many
    // hearts left.
    int RequestPaymentHeartAll(CallbackReceiveOneData<bool> callback);
    int RequestPaymentHeartAll(int rest_heart_num, CallbackReceiveOneData<bool> callback);
    int GetPaymentListHeartAll(CallbackReceiveList<PaymentListHeartAllData> callback);

    // The coin shop's rows (the caller stores them) and its banner (stored here).
    int GetPaymentListCredit(CallbackReceiveList<PaymentListCreditData> callback);
    // The VIP-ticket shop's rows; the caller stores them.
    int GetPaymentListFiat(CallbackReceiveList<PaymentListCreditData> callback);
    // Reports a store purchase of coins: the store's receipt and its signature as handed
    // over; the second form is the other platform's receipt.
    int RequestPayment(const std::string& receipt, const std::string& signature,
                   CallbackReceiveOneData<PaymentData> callback);
    int RequestPayment(const std::string& receipt, CallbackReceiveOneData<PaymentData> callback);
    // The same for a VIP ticket; the answer names the ticket (obj_kind 210, obj_id).
    int RequestPaymentItem(const std::string& receipt, const std::string& signature,
                       CallbackReceiveOneData<PaymentData> callback);
    int RequestPaymentItem(const std::string& receipt, CallbackReceiveOneData<PaymentData> callback);
    // The refresh after an accepted purchase of kind (120 coins adds the coin list and the
    // banner); callback gets the user record, which the caller stores.
    int RequestPaymentUpdate(ObjKind kind, CallbackReceiveOneData<UserInfo> callback);
    int GetPaymentCreditPersonal(CallbackReceiveOneData<PaymentCreditPersonalData> callback);

    // Uses a bought VIP ticket; a second package refreshes what its rewards changed, then
    // callback (on success only).
    int RequestVipTicketUse(int vip_ticket_id, NoParameterDel callback);

    // The exchange office: a catalogue by shop id (the caller stores it), and the two
    // purchases, which refresh the catalogue of the shop bought from.
    int PaymentExchangeList(int shop_id, CallbackReceiveOneData<PaymentExchange> CallBack);
    int PaymentDressUpBuy(int item_id, CallbackReceiveOneData<bool> CallBack);
    int PaymentExchangeItemBuy(int item_id, int num, CallbackReceiveOneData<bool> CallBack);

    // --- social link, tasks and account transfer ---
    // Passwords and social-network tokens travel only in the request body; the request
    // log masks them (every key holding "passwd" or "token").

    // sns_register {type 1, access_token, expire "yyyy-MM-dd HH:mm:ss", person_id}.
    int RequestSNSRegister(const std::string& access_token, const std::string& expire, const std::string& person_id,
                           CallbackReceiveOneData<bool> callback);
    // sns_register {type 2, access_token, access_token_secret, person_id, name}.
    int RequestSNSRegister(const std::string& access_token, const std::string& access_token_secret,
                           std::int64_t person_id, const std::string& name, CallbackReceiveOneData<bool> callback);
    // sns_remove {type}.
    int RequestSNSRemove(TypeTransferWay type, CallbackReceiveOneData<bool> callback);
    // facebook_invaite {}.
    int FacebookInvite(CallbackReceiveOneData<bool> callback);

    // task_list {}; nothing stored.
    int GetTaskList(CallbackReceiveList<TaskListData> callback);
    // task_start {category, event_id, task_id}; payment_type is the caller's, not sent.
    int RequestTaskStart(int category, int event_id, int task_id, int payment_type,
                         CallbackReceiveOneData<bool> callback);

    // transfer_account_create {account, passwd, passwd_confirm}.
    int RequestTransferAccountCreate(const std::string& account, const std::string& passwd,
                                     const std::string& passwd_confirm, CallbackReceiveOneData<bool> callback);
    // transfer_account_edit {account (new), account_before, passwd}.
    int RequestTransferAccountEdit(const std::string& account, const std::string& account_before,
                                   const std::string& passwd, CallbackReceiveOneData<bool> callback);
    // transfer_passwd_edit {passwd (new), passwd_confirm, passwd_before}.
    int RequestTransferPasswdEdit(const std::string& passwd, const std::string& passwd_confirm,
                                  const std::string& passwd_before, CallbackReceiveOneData<bool> callback);
    // transfer_do, on the initialisation endpoint; nothing stored (the caller takes the
    // account over). Each form proves the account: mail and password, or a network token.
    // There is deliberately no form with the network's user id alone.
    // {type, account, passwd}
    int RequestTransferDo(TypeTransferWay type, const std::string& account, const std::string& passwd,
                          CallbackReceiveOneData<TransferData> callback);
    // {type 1, access_token, expire, person_id}
    int RequestTransferDo(const std::string& access_token, const std::string& expire, const std::string& person_id,
                          CallbackReceiveOneData<TransferData> callback);
    // {type 2, access_token, access_token_secret, person_id, name}
    int RequestTransferDo(const std::string& access_token, const std::string& access_token_secret,
                          const std::string& person_id, const std::string& name,
                          CallbackReceiveOneData<TransferData> callback);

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

    int RequestStoryFinishPhase2(int story_id, NoParameterDel callback);
    int RequestStoryFinishPhase3(NoParameterDel callback);
    // The shared present_count handler.
    static void CallbackPresentCount(int result, bool isError);

    int RequestVipTicketUsePhase2(NoParameterDel callback, bool isUpdateChara);
};
