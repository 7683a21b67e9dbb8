#pragma once
// One reward object of an event's reward sheet; the windows show the first entry's icon
// and amount. The three ids are carried, not read.
class NextRewardObj {
public:
    int event_id = 0;
    int reward_id = 0;
    int reward_number = 0;
    int obj_kind = 0;
    int obj_id = 0;
    int obj_value = 0;

    template <class V>
    void Fields(V& v) {
        v("event_id", event_id);
        v("reward_id", reward_id);
        v("reward_number", reward_number);
        v("obj_kind", obj_kind);
        v("obj_id", obj_id);
        v("obj_value", obj_value);
    }
};
