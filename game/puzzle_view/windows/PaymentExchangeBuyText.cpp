/*
 * Fills in the price line from the numbers it is given and passes currency questions on to
 * MapTakeCatWindow.
 */
#include "game/puzzle_view/windows/PaymentExchangeBuyText.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/MapTakeCatWindow.h"
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"

LUMORA_REGISTER(PaymentExchangeBuyText);

void PaymentExchangeBuyText::SetPay(PaymentType type, int havePay, int price) {
    const size_t iconIndex = type == PaymentType::exchange_pt ? 1 : 0;
    if (icon && iconIndex < pictIcons.size()) icon->sprite = pictIcons[iconIndex];
    if (txtHave) txtHave->text = puzzle_windows::Grouped(havePay);
    // Widened before subtracting so that extreme values cannot overflow. Holding 100 against a
    // price of 300 gives -200, shown in red; exactly 0 keeps the normal colour.
    const long long after = static_cast<long long>(havePay) - price;
    if (txtAfter) {
        txtAfter->text = puzzle_windows::Grouped(after);
        txtAfter->color = after < 0 ? engine::Color(0.9f, 0.1f, 0.1f, 1) : engine::Color(0.35f, 0.2f, 0.08f, 1);
    }
}

int PaymentExchangeBuyText::GetPay(PaymentType type) { return MapTakeCatWindow::GetPay(type); }

bool PaymentExchangeBuyText::IsHavePay(PaymentType type, int price) {
    return MapTakeCatWindow::IsHavePay(type, price);
}
