#pragma once
// The banner at the top of the coin shop (payment_banner_credit).
#include "game/data/store/ServerData.h"

#include <string>

class PaymentBannerCredit : public ServerData {
public:
    std::string banner_path;  // carried as sent
    std::string banner;       // the sprite name the coin shop loads

    template <class V>
    void Fields(V& v) {
        v("banner_path", banner_path);
        v("banner", banner);
    }
};
