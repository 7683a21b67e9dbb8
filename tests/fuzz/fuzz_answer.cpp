// Server answers: the verdict checks, the masked text for the request log, and each
// command's result under "api_return" bound to its records (lists and single records,
// numbers and texts) the way the request callbacks read them.
#include "game/data/net/RequestLog.h"
#include "game/data/net/ResponseHandler.h"
#include "game/data/net/ResponseHelper.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/data/requests/StageList.h"
#include "game/data/requests/TitleInitData.h"
#include "game/data/requests/UserInfo.h"
#include "game/island/CharacterList.h"
#include "game/meta/EventInfoListData.h"
#include "game/meta/TaskListData.h"
#include "FuzzSupport.h"

namespace {

// Prints the records of a bound list so that their ToString code runs too. A null list pointer
// means nothing was bound and ends the call, and null entries are skipped. For plain results such
// as int or std::string the if constexpr drops the ToString call at compile time, since those
// types have no such method.
template <class T>
void PrintAll(const ReceiveList<T>& list) {
    if (!list) return;
    for (const auto& e : *list)
        if constexpr (!IsPlainResult<T>)
            if (e) (void)e->ToString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text = fuzz::Bytes(data, size);
    (void)RequestLog::MaskSecrets(text);
    // MaskSecrets has already run on the raw bytes, because a log line may hold anything. From
    // here on the verdict checks and the binding get valid JSON.
    if (!ResponseHandler::IsValidJson(text)) return 0;
    (void)ResponseHandler::IsMaintainenceMode(text);
    (void)ResponseHandler::IsUpdateVersionExists(text);
    (void)ResponseHandler::IsRetryAble(text);
    (void)ResponseHandler::IsResponseSucceed(text);
    using H = Network::Helper;
    // The same text is bound once per command, so one input is tried against several record
    // shapes, whether or not it suits them.
    PrintAll<StageList>(H::GetDataListFromResponseJson<StageList>(ApiDefine::stage_list, text));
    PrintAll<CharacterList>(H::GetDataListFromResponseJson<CharacterList>(ApiDefine::character_list, text));
    PrintAll<TaskListData>(H::GetDataListFromResponseJson<TaskListData>(ApiDefine::task_list, text));
    PrintAll<EventInfoListData>(H::GetDataListFromResponseJson<EventInfoListData>(ApiDefine::event_info_list, text));
    // Lists of int and std::string take PrintAll's plain branch: the binding runs, but no entry is
    // printed.
    PrintAll<int>(H::GetDataListFromResponseJson<int>(ApiDefine::user_tutorial_status, text));
    PrintAll<std::string>(H::GetDataListFromResponseJson<std::string>(ApiDefine::user_news_popup, text));
    // A single record may come back null, so it is tested before it is printed.
    if (auto u = H::GetOneDataFromResponseJson<UserInfo>(ApiDefine::user_info, text)) (void)u->ToString();
    if (auto t = H::GetOneDataFromResponseJson<TitleInitData>(ApiDefine::title_init, text)) (void)t->ToString();
    if (auto s = H::GetOneDataFromResponseJson<PuzzleStart>(ApiDefine::puzzle_start, text)) (void)s->ToString();
    if (auto f = H::GetOneDataFromResponseJson<PuzzleFinish>(ApiDefine::puzzle_finish, text)) (void)f->ToString();
    (void)H::GetOneDataFromResponseJson<int>(ApiDefine::user_news_count, text);
    return 0;
}
