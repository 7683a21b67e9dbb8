#pragma once
// Ids of the local tutorial windows already shown, kept in the key-value store as
// {"datas":[...]} under "TutorialLocalShowLog".
#include <memory>
#include <string>
#include <vector>

class TutorialLocalShowLog {
public:
    static inline const std::string SAVE_NAME = "TutorialLocalShowLog";

    std::vector<int> datas;

    static std::shared_ptr<TutorialLocalShowLog> Load();
    bool IsFirst(int id) const;
    void Add(int id);
    void Save() const;
    // The first time for id: adds it, saves and answers true; otherwise false.
    bool CheckAndDataSave(int id);

    template <class V>
    void Fields(V& v) {
        v("datas", datas);
    }
};
