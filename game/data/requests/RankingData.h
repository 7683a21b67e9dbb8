#pragma once
// One row of an event ranking.
#include <string>

class RankingData {
public:
    int rank = 0;
    int user_id = 0;
    std::string crypted_user_id;  // the public id
    std::string name;
    int score = 0;
    int canbatch_id = 0;  // the player's badge, 0 = none
    std::string sns_url;  // empty when none

    template <class V>
    void Fields(V& v) {
        v("rank", rank);
        v("user_id", user_id);
        v("crypted_user_id", crypted_user_id);
        v("name", name);
        v("score", score);
        v("canbatch_id", canbatch_id);
        v("sns_url", sns_url);
    }
};
