#pragma once
// One friend of the player (friend_list).
#include "game/data/store/ServerData.h"

#include <string>

class FriendListData : public ServerData {
public:
    int friend_id = 0;  // the friend's user id
    std::string friend_name;
    int friend_facebook_id = 0;
    int friend_twitter_id = 0;
    int friend_canbatch_id = 0;  // the friend's badge, 0 = none
    std::string friend_sns_url;  // empty when none
    bool can_present = false;    // a heart may be sent now
    bool can_request = false;    // a heart may be asked for now
    bool is_event = false;       // takes part in the current event
    int event_point = 0;

    template <class V>
    void Fields(V& v) {
        v("friend_id", friend_id);
        v("friend_name", friend_name);
        v("friend_facebook_id", friend_facebook_id);
        v("friend_twitter_id", friend_twitter_id);
        v("friend_canbatch_id", friend_canbatch_id);
        v("friend_sns_url", friend_sns_url);
        v("can_present", can_present);
        v("can_request", can_request);
        v("is_event", is_event);
        v("event_point", event_point);
    }
};
