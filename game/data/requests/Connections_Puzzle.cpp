// The requests of one puzzle play: start, finish, a bought continue or shuffle, the
// reset of a cat stage's score, the scoop item and item purchases.
#include "engine/core/Log.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/ConnectionsStore.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/PuzzleContinue.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/data/requests/Puzzle_Shuffle.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterList.h"

#include <algorithm>

using namespace connections;

namespace {

// The three fields that together name a stage. Start, continue, shuffle and score reset send this
// object, the first three after adding their own keys to the returned copy.
ApiPackage::Json StageKey(const StageList& stage) {
    return ApiPackage::Params("category", stage.category, "event_id", stage.event_id, "stage_id", stage.stage_id);
}

// Exactly n counts: the server reads the entries by position.
ApiPackage::Json Counts(const std::vector<int>& values, std::size_t n, const char* what) {
    // A wrong length is only logged; the request still goes out, cut or filled up to n entries.
    if (values.size() != n)
        engine::Log::Warning(std::string("PuzzleFinish: ") + what + " has " + std::to_string(values.size()) +
                             " entries, sent as " + std::to_string(n));
    ApiPackage::Json out = ApiPackage::Json::array();
    // Missing entries become 0 and surplus ones are dropped: with n = 4, {3, 1} is sent as [3, 1,
    // 0, 0], and {1, 2, 3, 4, 5} as [1, 2, 3, 4].
    for (std::size_t i = 0; i < n; ++i) out.push_back(i < values.size() ? values[i] : 0);
    return out;
}

}  // namespace

int Connections::PuzzleStart(const StageList& stage, const std::vector<LumoraProject::Item>& useItem,
                             CallbackReceiveOneData<::PuzzleStart> callback, int heart_num) {
    // The heart is taken before the request leaves, so the island shows it at once;
    // the next user_info answer sets the server's count.
    const bool reachable = IsNetworkReachable ? IsNetworkReachable() : true;
    // With no reachability hook set, the network counts as reachable. Offline, or before a user
    // record is stored, the local heart count is left alone.
    if (reachable && DM()->IsDataExist<UserInfo>())
        if (auto user = DM()->GetData<UserInfo>()) {
            user->heart -= 1;
            // The record goes back through UpdateData under user_info, the same key that is used
            // for the server's own record.
            DM()->UpdateData<UserInfo>(ApiDefine::user_info, user);
        }

    auto pac = NewPackage();
    auto start = StageKey(stage);
    start["heart_num"] = heart_num;
    // The token is requested under the name of the parameter it fills; continue and shuffle do the
    // same with their own names.
    start["hash"] = RequestToken("hash");
    pac->AddAPI<::PuzzleStart>(ApiDefine::puzzle_start, std::move(callback), start);

    // The object names all four items, used or not: useItem holding only item 2 gives {"1": 0,
    // "2": 1, "3": 0, "4": 0}. Duplicates count once, and values outside 1 to 4 are ignored.
    ApiPackage::Json items = ApiPackage::Json::object();
    std::vector<std::string> used;
    for (int n = 1; n <= 4; ++n) {
        const bool on = std::find(useItem.begin(), useItem.end(), static_cast<LumoraProject::Item>(n)) != useItem.end();
        items[std::to_string(n)] = on ? 1 : 0;
        if (on) used.push_back(std::to_string(n));
    }
    pac->AddAPI<bool>(
        ApiDefine::item_use_multi,
        [used](bool, bool) {
            // Both arguments are ignored, so the events are sent whatever the answer was. Item 2
            // yields start_stage_with_use_item_2. The keys are captured by value because the
            // handler can outlive this function.
            for (const auto& key : used) Analytics("start_stage_with_use_item_" + key);
        },
        ApiPackage::Params("item_list", items));
    // Both lists are read after the start and the item use, so the stored items lack what was
    // spent and the server's heart count replaces the local guess.
    pac->AddAPI<PlayerItem>(ApiDefine::item_list, SetList<PlayerItem>());
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    return CallAPI(pac);
}

int Connections::PuzzleFinish(int category, int event_id, int stage_id, int play_result, int score, int rest_value,
                              int combo, int target_obj_num, const std::vector<int>& item,
                              const std::vector<int>& piece_color, const std::vector<int>& piece_type,
                              NoParameterDel callback) {
    auto pac = NewPackage(true, true);
    ApiPackage::Json finish = ApiPackage::Params("category", category, "event_id", event_id, "stage_id", stage_id,
                                                 "play_result", play_result, "score", score, "rest_value", rest_value,
                                                 "combo", combo, "target_obj_num", target_obj_num);
    // The lengths are part of the request format: 4 item counts, 6 colours and 14 piece types,
    // each found by its index.
    finish["item"] = Counts(item, 4, "item");
    finish["piece"] = ApiPackage::Params("color", Counts(piece_color, 6, "piece_color"), "type",
                                         Counts(piece_type, 14, "piece_type"));
    // The answer is stored rather than handed over, since callback takes no arguments; it is added
    // first so that it is in place when callback runs.
    pac->AddAPI<::PuzzleFinish>(ApiDefine::puzzle_finish, SetOne<::PuzzleFinish>(), finish);
    // The step is reported only for a play in category 1 with play_result 1, and only while
    // tutorial 2 is pending.
    if (category == 1 && play_result == 1 && DM()->IsTutorial(2))
        pac->AddAPI<bool>(
            ApiDefine::user_tutorial_progress,
            [](bool done, bool isError) {
                // On an error or a refusal the step stays pending, so a later matching play
                // reports it again.
                if (!isError && done) RemovePendingTutorials({2});
            },
            ApiPackage::Params("tutorial_id", 2));
    pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCats(false));
    // callback hangs on this call, so the finish answer, the tutorial step and the cats have been
    // handled before it runs.
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser(callback));
    // Stored after the callback: the island runs the login chain again on return.
    pac->AddAPI<StageList>(ApiDefine::stage_list, UpdateList<StageList>(ApiDefine::stage_list));
    return CallAPI(pac);
}

int Connections::PuzzleContinue(const StageList& stage, int continue_count,
                                CallbackReceiveOneData<::PuzzleContinue> callback) {
    auto pac = NewPackage();
    auto params = StageKey(stage);
    params["continue_count"] = continue_count;
    // Added to the copy made by StageKey; the caller's stage is not touched.
    params["continue_hash"] = RequestToken("continue_hash");
    pac->AddAPI<::PuzzleContinue>(ApiDefine::puzzle_continue, std::move(callback), params);
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    return CallAPI(pac);
}

int Connections::PuzzleShuffle(const StageList& stage, int shuffle_count, CallbackReceiveOneData<Puzzle_Shuffle> callback) {
    auto pac = NewPackage();
    auto params = StageKey(stage);
    params["shuffle_count"] = shuffle_count;
    params["shuffle_hash"] = RequestToken("shuffle_hash");
    pac->AddAPI<Puzzle_Shuffle>(ApiDefine::puzzle_shuffle, std::move(callback), params);
    // Fetched after the shuffle, so the stored record reflects it. callback runs earlier and still
    // finds the old record.
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    return CallAPI(pac);
}

int Connections::RequestScoreReset(const StageList& stageData, CallbackReceiveOneData<StageList> callback) {
    auto pac = NewPackage();
    // The returned stage row goes to callback alone; this package does not put it into the stored
    // stage list.
    pac->AddAPI<StageList>(ApiDefine::puzzle_reset_score, std::move(callback), StageKey(stageData));
    pac->AddAPI<int>(ApiDefine::present_count, StorePresentCount());
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    return CallAPI(pac);
}

int Connections::UseItemInPuzzle(NoParameterDel callback) {
    auto pac = NewPackage(false);
    // Always one piece of item 4. The handler is empty because the result is not evaluated:
    // callback is attached to the item list that follows.
    pac->AddAPI<bool>(ApiDefine::item_use, [](bool, bool) {}, ApiPackage::Params("item_id", 4, "num", 1));
    pac->AddAPI<PlayerItem>(ApiDefine::item_list, SetList<PlayerItem>(callback));
    return CallAPI(pac);
}

int Connections::BuyItem(LumoraProject::Item item, CallbackReceiveOneData<bool> callback) {
    // The enumerator's number doubles as the shop_item_id, so the values of Item must match the
    // shop's ids.
    return BuyItem(static_cast<int>(item), std::move(callback));
}

int Connections::BuyItem(int id, CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::payment_item, std::move(callback), ApiPackage::Params("shop_item_id", id));
    // Items and user record are both reloaded, as a purchase can change what the player owns and
    // what is left to pay with. callback gets the result before either is stored.
    pac->AddAPI<PlayerItem>(ApiDefine::item_list, SetList<PlayerItem>());
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    return CallAPI(pac);
}
