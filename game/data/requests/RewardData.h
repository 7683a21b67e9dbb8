#pragma once
// One entry of the advert reward answer's rewards: an amount of each currency (shown as
// hearts, coins, exchange points and stars).
class RewardData {
public:
    int heart = 0;
    int coin = 0;
    int metal = 0;
    int star = 0;

    template <class V>
    void Fields(V& v) {
        v("heart", heart);
        v("coin", coin);
        v("metal", metal);
        v("star", star);
    }
};
