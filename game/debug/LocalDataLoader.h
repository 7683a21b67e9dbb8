#pragma once
// The offline data source of the Local server type: fills the data store with fixed
// records. Sits on the data store's object.
#include "engine/core/Component.h"
#include "game/data/requests/UserInfo.h"

class LocalDataLoader : public engine::Behaviour {
public:
    bool IsSkipTutorial = false;
    int EventTypeDebug = 0;

    void Load();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("IsSkipTutorial", IsSkipTutorial);
        v("EventTypeDebug", EventTypeDebug);
    }
};
