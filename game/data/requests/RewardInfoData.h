/*
 * Binds a title, a comment and a list of ObjData to their answer keys through Fields, which hands
 * a visitor each key with its member.
 */
#pragma once
// A titled popup of rewards (character_release_end, present_chara_reward,
// receive_ad_reward, present_popup_info).
#include "game/data/requests/ObjData.h"
#include "game/data/store/ServerData.h"

#include <string>
#include <vector>

class RewardInfoData : public ServerData {
public:
    std::string title;
    std::string comment;
    std::vector<ObjData> reward_list;

    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("comment", comment);
        v("reward_list", reward_list);
    }
};
