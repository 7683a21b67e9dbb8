#pragma once
// One present in the box (present_list, present_received_list).
#include "game/data/requests/ObjData.h"
#include "game/data/store/ServerData.h"

#include <string>

class PresentListData : public ServerData {
public:
    int id = 0;
    int kind = 0;  // sent back with id when receiving
    int type = 0;
    int expired_flag = 0;  // 1: no time limit; 0: receivable until to_date
    int from_user_id = 0;
    int user_id = 0;
    int from_user_canbatch_id = 0;
    std::string from_user_sns_url;
    int status = 0;
    ObjData obj;
    std::string title;
    std::string comment;  // as the server sent it; shown through Comment()
    std::string from_date;
    std::string to_date;
    std::string insert_date;
    std::string update_date;  // when it was received

    // The message in the current language: the server's text is a localisation key.
    // A text without an entry is shown as sent.
    std::string Comment() const;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("kind", kind);
        v("type", type);
        v("expired_flag", expired_flag);
        v("from_user_id", from_user_id);
        v("user_id", user_id);
        v("from_user_canbatch_id", from_user_canbatch_id);
        v("from_user_sns_url", from_user_sns_url);
        v("status", status);
        v("obj", obj);
        v("title", title);
        v("comment", comment);
        v("from_date", from_date);
        v("to_date", to_date);
        v("insert_date", insert_date);
        v("update_date", update_date);
    }
};
