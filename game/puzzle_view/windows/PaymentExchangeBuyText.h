#pragma once
// The price line of a purchase: the payment's icon, what the player holds before paying
// and what is left after (in red when it would go below zero).
#include "engine/ui/Image.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/meta/PaymentExchangeDressUpData.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

class PaymentExchangeBuyText : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    // Icons by payment: coins, then exchange points.
    std::vector<std::shared_ptr<engine::Sprite>> pictIcons;
    engine::Ref<engine::Text> txtHave;
    engine::Ref<engine::Text> txtAfter;

    void SetPay(PaymentType type, int havePay, int price);
    // The holding of a payment, through the game's one pair of currency functions.
    static int GetPay(PaymentType type);
    static bool IsHavePay(PaymentType type, int price);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("icon", icon);
        v("pictIcons", pictIcons);
        v("txtHave", txtHave);
        v("txtAfter", txtAfter);
    }
};
