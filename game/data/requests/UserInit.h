#pragma once
// The answer of user_init: the new account. Handed to the caller, never stored.
#include "game/data/store/ServerData.h"

#include <string>

class UserInit : public ServerData {
public:
    std::string user_id;  // the server sends the id as text
    std::string crypted_user_id;
    int sex = 0;

    template <class V>
    void Fields(V& v) {
        v("user_id", user_id);
        v("crypted_user_id", crypted_user_id);
        v("sex", sex);
    }
};
