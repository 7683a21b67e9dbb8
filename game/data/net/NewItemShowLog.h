#pragma once
// Ids of exchange-office dress sales whose "new" mark has been cleared, kept in the
// key-value store as {"datas":[...]} under "SAVE_NEW_ITEMS".
#include "game/data/store/EasySerializeList.h"

#include <memory>
#include <string>

class NewItemShowLog : public EasySerializeList<int> {
public:
    static inline const std::string SAVE_NEW_ITEM = "SAVE_NEW_ITEMS";

    // The stored log; an empty one when nothing is stored or the text is not that form.
    static std::shared_ptr<NewItemShowLog> Load();
    bool IsFirst(int id) const;
    // Appends without a check for a repeat; not saved.
    void Add(int id);
    void Save() const;
};
