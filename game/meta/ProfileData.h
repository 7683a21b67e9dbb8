#pragma once
// A player's profile card (friend_profile, or built from the player's own records).
#include "game/data/store/ServerData.h"
#include "game/island/CharacterEquipData.h"

#include <memory>
#include <string>

class ProfileData : public ServerData {
public:
    int user_id = 0;
    int stage_id = 0;  // shown as the stages cleared
    int task_id = 0;
    int canbatch_id = 0;  // the badge on the card, 0 = none
    std::string crypt_user_id;  // the public id
    int favorite_id = 0;  // the favourite cat's master id
    int chara_num = 0;
    int collection_num = 0;
    // The favourite cat's dress; missing on the player's own card.
    std::shared_ptr<CharacterEquipData> equipment_set;
    std::string name;
    int sex = 0;  // 1 or 2

    template <class V>
    void Fields(V& v) {
        v("user_id", user_id);
        v("stage_id", stage_id);
        v("task_id", task_id);
        v("canbatch_id", canbatch_id);
        v("crypt_user_id", crypt_user_id);
        v("favorite_id", favorite_id);
        v("chara_num", chara_num);
        v("collection_num", collection_num);
        v("equipment_set", equipment_set);
        v("name", name);
        v("sex", sex);
    }
};
