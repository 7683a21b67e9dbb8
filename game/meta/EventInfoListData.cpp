/*
 * Registers the event list entry and works out which period an event is in. State() fetches the
 * server clock and hands its time to the overload, which compares it with the entry's parsed
 * dates.
 */
#include "game/meta/EventInfoListData.h"

#include "game/data/net/ServerTime.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(EventInfoListData);

CurrentEventState EventInfoListData::State() const {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    auto clock = dm && dm->IsDataExist<ServerTime>() ? dm->GetData<ServerTime>() : nullptr;
    // The device's calendar is never a stand-in for the server's.
    if (!clock) return CurrentEventState::Close;
    return State(clock->CulculatedNow());
}

CurrentEventState EventInfoListData::State(const DateUtils::DateTime& now) const {
    const auto from = ServerTime::ParseServerDate(from_date);
    const auto to = ServerTime::ParseServerDate(to_date);
    if (!from || !to) return CurrentEventState::Close;
    // With to_date at 12:00:00 and info_end at 15:00:00, 12:00:00 is still Open, 12:00:01 is
    // OnlyInfo and 15:00:01 is Close.
    if (*from <= now && now <= *to) return CurrentEventState::Open;
    // An info_end that does not parse only drops the OnlyInfo period; Open has been decided
    // already.
    const auto infoEnd = ServerTime::ParseServerDate(info_end);
    if (infoEnd && *to < now && now <= *infoEnd) return CurrentEventState::OnlyInfo;
    return CurrentEventState::Close;
}
