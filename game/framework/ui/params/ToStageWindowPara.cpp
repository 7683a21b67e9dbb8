/*
 * Derives a stage window's difficulty and event group from its stage record, on construction and
 * again whenever the record is replaced. Both look-ups search lists held by DataManager, so they
 * find something only once those lists are loaded.
 */
#include "game/framework/ui/params/ToStageWindowPara.h"

#include "game/data/store/DataManager.h"
#include "game/meta/EventInfoListData.h"

ToStageWindowPara::ToStageWindowPara(std::shared_ptr<StageList> data, From from, bool isOrvaneEvent)
    : StageData(std::move(data)), OpenFrom(from), myIsOrvaneEvent(isOrvaneEvent) {
    // During construction this virtual call runs this class's version, not a derived override.
    SetDataFromMaster();
    SetEventType();
}

void ToStageWindowPara::SetDataFromMaster() {
    if (myIsOrvaneEvent) {
        Difficulty = KindPuzzleDifficulty::easy;
        return;
    }
    if (!StageData || !DataManager::Instance()->IsListExist<MasterStage>()) return;
    const StageList& s = *StageData;
    // A stage without a master row keeps the difficulty it has.
    auto row = DataManager::Instance()->GetDataFromList<MasterStage>([&s](const MasterStage& m) {
        // The event id counts only in category 3; elsewhere stage and category identify the row.
        return m.stage_id == s.stage_id && m.category == s.category && (s.category != 3 || m.event_id == s.event_id);
    });
    if (row) Difficulty = row->Difficulty();
}

void ToStageWindowPara::SetEventType() {
    // Reset first, so a stage outside category 3 does not keep the previous stage's group.
    EventTypeData = LumoraProject::EventType{};
    if (!StageData || StageData->category != 3) return;
    DataManager* data = DataManager::Instance();
    if (!data->IsListExist<EventInfoListData>()) return;
    const int eventId = StageData->event_id;
    auto event = data->GetDataFromList<EventInfoListData>([eventId](const EventInfoListData& e) { return e.id == eventId; });
    // The event's group: its type code 10-19, 20-29 or 30-39 to 10, 20 or 30.
    if (event) EventTypeData = static_cast<LumoraProject::EventType>(event->type / 10 * 10);
}

void ToStageWindowPara::UpDateStageData(std::shared_ptr<StageList> data) {
    StageData = std::move(data);
    SetDataFromMaster();
    SetEventType();
}
