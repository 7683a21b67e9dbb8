#pragma once
// The answer of puzzle_start: what one play may use.
#include "game/data/master/StageFields.h"
#include "game/data/requests/ObjData.h"
#include "game/data/requests/Shuffle_Object.h"
#include "game/data/store/ServerData.h"

#include <memory>
#include <string>
#include <vector>

enum class CatMoodKind : int { Common = 0, Good = 10 };

// Records that carry the items given with the next continue.
class IContinuePresentsBridge {
public:
    virtual ~IContinuePresentsBridge() = default;
    virtual std::vector<ObjData> FetchContinuePresents() const = 0;
};

class PuzzleStart : public ServerData, public IContinuePresentsBridge {
public:
    class Stage : public StageFields {};
    // The kind, id and value triple the shuffle offer spells the same way.
    using Obj = LumoraProject::Shuffle_Object::Obj;
    class ContinueObject {
    public:
        int id = 0;
        std::vector<Obj> obj;   // the price; only a first entry of kind 120 (coins) counts
        std::vector<Obj> item;  // given with the continue
        int recovery_turn_value = 0;
        int recovery_time_value = 0;
        template <class V>
        void Fields(V& v) {
            v("id", id);
            v("obj", obj);
            v("item", item);
            v("recovery_turn_value", recovery_turn_value);
            v("recovery_time_value", recovery_time_value);
        }
    };
    class Chara {
    public:
        int id = 0;     // the cat's master id
        int level = 0;
        int exp = 0;
        int bonus_level = 0;  // the mood
        CatMoodKind Mood() const { return static_cast<CatMoodKind>(bonus_level); }
        // The mood part of the score bonus in hundredths of a percent: only a cat in a
        // good mood (10) earns PUZZLE_LEVEL_BONUS_RATE.
        int ValueAddBonus() const;
        // The worn equipment's part, in hundredths of a percent.
        int ValueAddEquipBonus() const;
        template <class V>
        void Fields(V& v) {
            v("id", id);
            v("level", level);
            v("exp", exp);
            v("bonus_level", bonus_level);
        }
    };
    class EventInfo {
    public:
        int event_id = 0;
        int target_obj_id = 0;
        int type = 0;
        int total_point = 0;
        template <class V>
        void Fields(V& v) {
            v("event_id", event_id);
            v("target_obj_id", target_obj_id);
            v("type", type);
            v("total_point", total_point);
        }
    };

    std::shared_ptr<Stage> stage;
    std::shared_ptr<ContinueObject> continue_object;
    std::shared_ptr<Chara> chara;
    int target_score = 0;
    std::shared_ptr<EventInfo> event_info;
    std::shared_ptr<LumoraProject::Shuffle_Object> shuffle_object;
    // Not from the server: the play belongs to a publisher-event run.
    bool myIsOrvaneEvent = false;

    std::vector<ObjData> FetchContinuePresents() const override;

    template <class V>
    void Fields(V& v) {
        v("stage", stage);
        v("continue_object", continue_object);
        v("chara", chara);
        v("target_score", target_score);
        v("event_info", event_info);
        v("shuffle_object", shuffle_object);
    }
};
