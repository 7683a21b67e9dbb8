#pragma once
// The answer of user_init: the new account.
#include "game/data/store/ServerData.h"

#include <cstdint>
#include <string>

class UserInit : public ServerData {
public:
    int64_t user_id = 0;
    std::string crypted_user_id;
    template <class V>
    void Fields(V& v) {
        v("user_id", user_id);
        v("crypted_user_id", crypted_user_id);
    }
    std::string ToString() const override {
        return "user_id:" + std::to_string(user_id) + " crypted_user_id:" + crypted_user_id;
    }
};
