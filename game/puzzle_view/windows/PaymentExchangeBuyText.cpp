#include "game/puzzle_view/windows/PaymentExchangeBuyText.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"

LUMORA_REGISTER(PaymentExchangeBuyText);

void PaymentExchangeBuyText::SetPay(PaymentType type, int havePay, int price) {
    const size_t iconIndex = type == PaymentType::exchange_pt ? 1 : 0;
    if (icon && iconIndex < pictIcons.size()) icon->sprite = pictIcons[iconIndex];
    if (txtHave) txtHave->text = puzzle_windows::Grouped(havePay);
    const long long after = static_cast<long long>(havePay) - price;
    if (txtAfter) {
        txtAfter->text = puzzle_windows::Grouped(after);
        txtAfter->color = after < 0 ? engine::Color(0.9f, 0.1f, 0.1f, 1) : engine::Color(0.35f, 0.2f, 0.08f, 1);
    }
}

int PaymentExchangeBuyText::GetPay(PaymentType type) {
    DataManager* dm = puzzle_windows::DM();
    if (!dm || !dm->IsDataExist<UserInfo>()) return 0;
    auto user = dm->GetData<UserInfo>();
    if (!user) return 0;
    switch (type) {
        case PaymentType::paid_coin: return user->paid_coin;
        case PaymentType::free_coin: return user->free_coin;
        case PaymentType::paid_free_coin: return user->coin;
        case PaymentType::exchange_pt: return user->medal;
    }
    return 0;
}
