#pragma once
// The bottle-mail state; built by the client from the int that message_check_status answers.
#include "game/data/store/BottleMailStatus.h"
#include "game/data/store/ServerData.h"

class MessageCheckStatusData : public ServerData {
public:
    int message_check_status = 0;

    BottleMailStatus Status() const { return static_cast<BottleMailStatus>(message_check_status); }

    template <class V>
    void Fields(V& v) {
        v("message_check_status", message_check_status);
    }
};
