/*
 * Lists the coin packs as text, one line per row, by matching the stored price rows to the
 * purchase manager's products on the product id.
 */
#include "game/services/MapBuyCoinsWindow.h"

#include "game/data/store/DataManager.h"
#include "game/services/PaymentListCreditData.h"
#include "game/services/PurchaseManager.h"

LUMORA_REGISTER(MapBuyCoinsWindow);

void MapBuyCoinsWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    if (txtList) {
        std::string lines;
        DataManager* data = DataManager::Instance();
        if (data->IsListExist<PaymentListCreditData>()) {
            const auto& products = PurchaseManager::instance()->ProductList();
            const auto rows = data->GetDataList<PaymentListCreditData>();  // a fresh list: keep it alive
            for (const auto& row : *rows) {
                if (!row || !row->is_credit) continue;
                // Stays in place when the store returned no product with this id.
                std::string price = "N/A";
                for (const auto& pr : products)
                    if (pr.productId == row->product_id) price = pr.price;
                lines += row->name + "  " + price + "\n";
            }
        }
        // Assigned even when no price list is stored, which blanks any earlier text.
        txtList->text = lines;
    }
    WindowBase::OnOpenBeforeAni(p);
}

void MapBuyCoinsWindow::OnClick_Close() { CloseWindow(); }
