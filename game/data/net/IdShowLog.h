#pragma once
// The local show logs: ids kept in the key-value store as {"datas":[...]} under the key the
// log class names (Derived::SaveKey()). Loading a text of another form starts empty.
#include "engine/storage/Prefs.h"
#include "game/data/net/ShowLogText.h"
#include "game/data/store/EasySerializeList.h"

#include <algorithm>
#include <memory>

template <class Derived>
class IdShowLog : public EasySerializeList<int> {
public:
    // The stored log; an empty one when nothing is stored or the text is not that form.
    static std::shared_ptr<Derived> Load() {
        auto log = std::make_shared<Derived>();
        if (auto ids = showlog::Parse(engine::Prefs::GetString(Derived::SaveKey(), ""))) log->datas = std::move(*ids);
        return log;
    }
    bool IsFirst(int id) const { return std::find(datas.begin(), datas.end(), id) == datas.end(); }
    // Appends without a check for a repeat; not saved.
    void Add(int id) { datas.push_back(id); }
    void Save() const { engine::Prefs::SetString(Derived::SaveKey(), ToJson()); }
};
