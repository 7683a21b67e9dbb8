#pragma once
// The player's record, as the server sends it (user_info). Field names are the
// server's keys; a text the answer did not carry stays empty (vip_limit_date empty:
// no VIP period).
#include "game/data/requests/SexType.h"
#include "game/data/store/ServerData.h"

#include <string>
#include <vector>

class UserInfo : public ServerData {
public:
    int user_id = 0;
    int name_type = 0;
    int sex = 0;
    int chara_level_bonus = 0;
    int heart = 0;
    std::string login_date;
    std::string user_name;
    int star = 0;
    std::string last_heart_recover_date;
    int coin = 0;
    std::string crypted_user_id;
    int canbatch_id = 0;
    int task_id = 0;
    std::string vip_limit_date;
    std::string sns_url;
    std::vector<int> sns_list;
    int free_coin = 0;
    int paid_coin = 0;
    int medal = 0;
    int stage_id = 0;
    int favorite_id = 0;

    bool IsMale() const { return sex == 1; }
    // Any sex but 1 (0 included) reads as a girl.
    SexType Sex() const { return sex == 1 ? SexType::boy : SexType::girl; }

    template <class V>
    void Fields(V& v) {
        v("user_id", user_id);
        v("name_type", name_type);
        v("sex", sex);
        v("chara_level_bonus", chara_level_bonus);
        v("heart", heart);
        v("login_date", login_date);
        v("user_name", user_name);
        v("star", star);
        v("last_heart_recover_date", last_heart_recover_date);
        v("coin", coin);
        v("crypted_user_id", crypted_user_id);
        v("canbatch_id", canbatch_id);
        v("task_id", task_id);
        v("vip_limit_date", vip_limit_date);
        v("sns_url", sns_url);
        v("sns_list", sns_list);
        v("free_coin", free_coin);
        v("paid_coin", paid_coin);
        v("medal", medal);
        v("stage_id", stage_id);
        v("favorite_id", favorite_id);
    }
};
