#pragma once
// Ids of exchange-office dress sales whose "new" mark has been cleared, kept in the
// key-value store as {"datas":[...]} under "SAVE_NEW_ITEMS".
#include "game/data/net/IdShowLog.h"

#include <string>

class NewItemShowLog : public IdShowLog<NewItemShowLog> {
public:
    static inline const std::string SAVE_NEW_ITEM = "SAVE_NEW_ITEMS";
    static const std::string& SaveKey() { return SAVE_NEW_ITEM; }
};
