#pragma once
// The answer of puzzle_continue: what the continue just bought adds, and the next offer.
#include "game/data/requests/PuzzleStart.h"
#include "game/data/store/ServerData.h"

#include <memory>
#include <vector>

class PuzzleContinue : public ServerData, public IContinuePresentsBridge {
public:
    // An object triple, as in the start answer.
    using UserObj = PuzzleStart::Obj;
    class ContinueObject {
    public:
        int id = 0;
        int number = 0;
        int recovery_turn_value = 0;
        int recovery_time_value = 0;
        std::vector<UserObj> obj;   // the next price; its first entry counts whatever its kind
        std::vector<UserObj> item;  // given with the next continue
        template <class V>
        void Fields(V& v) {
            v("id", id);
            v("number", number);
            v("recovery_turn_value", recovery_turn_value);
            v("recovery_time_value", recovery_time_value);
            v("obj", obj);
            v("item", item);
        }
    };

    std::vector<UserObj> user_obj;
    int continue_count = 0;
    int recovery_turn_value = 0;
    int recovery_time_value = 0;
    std::shared_ptr<ContinueObject> continue_object;

    std::vector<ObjData> FetchContinuePresents() const override;

    template <class V>
    void Fields(V& v) {
        v("user_obj", user_obj);
        v("continue_count", continue_count);
        v("recovery_turn_value", recovery_turn_value);
        v("recovery_time_value", recovery_time_value);
        v("continue_object", continue_object);
    }
};
