#pragma once
// Ids of the local tutorial windows already shown, kept in the key-value store as
// {"datas":[...]} under "TutorialLocalShowLog".
#include "game/data/net/IdShowLog.h"

#include <string>

class TutorialLocalShowLog : public IdShowLog<TutorialLocalShowLog> {
public:
    static inline const std::string SAVE_NAME = "TutorialLocalShowLog";
    static const std::string& SaveKey() { return SAVE_NAME; }

    // The first time for id: adds it, saves and answers true; otherwise false.
    bool CheckAndDataSave(int id);
};
