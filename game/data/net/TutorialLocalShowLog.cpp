#include "game/data/net/TutorialLocalShowLog.h"

#include "engine/storage/Prefs.h"
#include "game/data/net/ShowLogText.h"

#include <algorithm>

std::shared_ptr<TutorialLocalShowLog> TutorialLocalShowLog::Load() {
    auto log = std::make_shared<TutorialLocalShowLog>();
    if (auto ids = showlog::Parse(engine::Prefs::GetString(SAVE_NAME, ""))) log->datas = std::move(*ids);
    return log;
}

bool TutorialLocalShowLog::IsFirst(int id) const { return std::find(datas.begin(), datas.end(), id) == datas.end(); }

void TutorialLocalShowLog::Add(int id) { datas.push_back(id); }

void TutorialLocalShowLog::Save() const { engine::Prefs::SetString(SAVE_NAME, ToJson()); }

bool TutorialLocalShowLog::CheckAndDataSave(int id) {
    if (!IsFirst(id)) return false;
    Add(id);
    Save();
    return true;
}
