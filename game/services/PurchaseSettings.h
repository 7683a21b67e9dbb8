#pragma once
// The purchase settings each UI manager's scene object carries: whether purchases run
// against the real store or in the development mode (the server credits a price row by
// its id, no store involved), and the store's public key.
#include <string>

class PurchaseSettings {
public:
    enum class PurchaseType : int { DEVELOPMENT = 0, PRODUCTION = 1 };

    PurchaseType TypeOfPurchase = PurchaseType::DEVELOPMENT;
    std::string AndroidBase64RSA;

    template <class V>
    void Fields(V& v) {
        v("TypeOfPurchase", TypeOfPurchase);
        v("AndroidBase64RSA", AndroidBase64RSA);
    }
};
