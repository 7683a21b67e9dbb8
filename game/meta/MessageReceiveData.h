#pragma once
// The player's current bottle (message_receive): who wrote it, when, and whether the
// player has already sent a bottle from it.
#include "game/data/store/ServerData.h"

#include <string>

// Who wrote a bottle.
enum class TypeMessage : int { None = 0, GM = 1, NPC = 2, User = 3 };

class MessageReceiveData : public ServerData {
public:
    int user_id = 0;  // the receiving user
    std::string receive_day;
    int type = 0;  // a TypeMessage
    int from_user_id = 0;
    std::string create_day;
    bool done_send = false;  // neither reply nor send is offered any more
    std::string message;
    int from_user_name_type = 0;
    std::string from_user_name;
    std::string from_user_sns_url;
    int from_user_canbatch_id = 0;

    TypeMessage Type() const { return static_cast<TypeMessage>(type); }

    template <class V>
    void Fields(V& v) {
        v("user_id", user_id);
        v("receive_day", receive_day);
        v("type", type);
        v("from_user_id", from_user_id);
        v("create_day", create_day);
        v("done_send", done_send);
        v("message", message);
        v("from_user_name_type", from_user_name_type);
        v("from_user_name", from_user_name);
        v("from_user_sns_url", from_user_sns_url);
        v("from_user_canbatch_id", from_user_canbatch_id);
    }
};
