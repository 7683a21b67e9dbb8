/*
 * Loads an id list from the key-value store, answers membership by a linear search and writes the
 * list back. Add changes memory only, so a Save must follow for the id to last.
 */
#include "game/data/net/NewItemShowLog.h"

#include "engine/storage/Prefs.h"
#include "game/data/net/ShowLogText.h"

#include <algorithm>

std::shared_ptr<NewItemShowLog> NewItemShowLog::Load() {
    auto log = std::make_shared<NewItemShowLog>();
    if (auto ids = showlog::Parse(engine::Prefs::GetString(SAVE_NEW_ITEM, ""))) log->datas = std::move(*ids);
    return log;
}

bool NewItemShowLog::IsFirst(int id) const { return std::find(datas.begin(), datas.end(), id) == datas.end(); }

void NewItemShowLog::Add(int id) { datas.push_back(id); }

void NewItemShowLog::Save() const { engine::Prefs::SetString(SAVE_NEW_ITEM, ToJson()); }
