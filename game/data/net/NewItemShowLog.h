#pragma once
// Ids of exchange-office dress sales whose "new" mark has been cleared, kept in the
// key-value store as {"datas":[...]} under "SAVE_NEW_ITEMS".
#include <memory>
#include <string>
#include <vector>

class NewItemShowLog {
public:
    static inline const std::string SAVE_NEW_ITEM = "SAVE_NEW_ITEMS";

    std::vector<int> datas;

    // The stored log; an empty one when nothing is stored or the text is not that form.
    static std::shared_ptr<NewItemShowLog> Load();
    bool IsFirst(int id) const;
    // Appends without a check for a repeat; not saved.
    void Add(int id);
    void Save() const;

    template <class V>
    void Fields(V& v) {
        v("datas", datas);
    }
};
