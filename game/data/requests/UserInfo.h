#pragma once
// The player's record, as the server sends it.
#include "game/data/store/ServerData.h"

#include <cstdint>
#include <string>
#include <vector>

class UserInfo : public ServerData {
public:
    int64_t user_id = 0;
    std::string crypted_user_id;
    std::string user_name;
    int name_type = 0;
    int sex = 0;
    int heart = 0;
    std::string last_heart_recover_date;
    int star = 0;
    int coin = 0;
    int free_coin = 0;
    int paid_coin = 0;
    int medal = 0;
    int task_id = 0;
    int stage_id = 0;
    int favorite_id = 0;
    std::string vip_limit_date;
    std::string login_date;
    int chara_level_bonus = 0;
    int canbatch_id = 0;
    std::string sns_url;
    std::vector<std::string> sns_list;

    template <class V>
    void Fields(V& v) {
        v("user_id", user_id);
        v("crypted_user_id", crypted_user_id);
        v("user_name", user_name);
        v("name_type", name_type);
        v("sex", sex);
        v("heart", heart);
        v("last_heart_recover_date", last_heart_recover_date);
        v("star", star);
        v("coin", coin);
        v("free_coin", free_coin);
        v("paid_coin", paid_coin);
        v("medal", medal);
        v("task_id", task_id);
        v("stage_id", stage_id);
        v("favorite_id", favorite_id);
        v("vip_limit_date", vip_limit_date);
        v("login_date", login_date);
        v("chara_level_bonus", chara_level_bonus);
        v("canbatch_id", canbatch_id);
        v("sns_url", sns_url);
        v("sns_list", sns_list);
    }
    std::string ToString() const override;
};
