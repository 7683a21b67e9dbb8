#pragma once
// The answer of transfer_do: the account taken over on this device.
#include "game/data/store/ServerData.h"

#include <string>

class TransferData : public ServerData {
public:
    std::string user_id;
    std::string crypted_user_id;

    template <class V>
    void Fields(V& v) {
        v("user_id", user_id);
        v("crypted_user_id", crypted_user_id);
    }
};
