#pragma once
// Ids of the local tutorial windows already shown, kept in the key-value store as
// {"datas":[...]} under "TutorialLocalShowLog".
#include "game/data/store/EasySerializeList.h"

#include <memory>
#include <string>

class TutorialLocalShowLog : public EasySerializeList<int> {
public:
    static inline const std::string SAVE_NAME = "TutorialLocalShowLog";

    static std::shared_ptr<TutorialLocalShowLog> Load();
    bool IsFirst(int id) const;
    void Add(int id);
    void Save() const;
    // The first time for id: adds it, saves and answers true; otherwise false.
    bool CheckAndDataSave(int id);
};
