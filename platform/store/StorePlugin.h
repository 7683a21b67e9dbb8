#pragma once
// Stand-in for the Android store's billing plugin as the purchase manager uses it: a start
// (which needs a signed-in store account) and the product details for a list of ids. Every
// answer arrives on a later frame, on the main thread. Tests and the settings script it:
// no account, a failing start, a failing product list, the products on offer.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct StoreResult {
    bool success = false;
    int code = 0;
    std::string message;
    bool unReflectionFlag = false;  // the receipt backup still holds receipts
    bool IsSuccess() const { return success; }
};

struct StoreProduct {
    std::string productId;
    std::string price;  // the store's price text
    bool purchasedFlag = false;
};

class StorePlugin {
public:
    // --- scripting (reset with the engine) ----------------------------------------------
    static void SetAccountSignedIn(bool signedIn);
    // 0: starts succeed; else the code every start fails with.
    static void SetInitFailCode(int code);
    // 0: product lists succeed; else the code they fail with.
    static void SetProductListFailCode(int code);
    static void SetProducts(std::vector<StoreProduct> products);

    // --- the plugin ------------------------------------------------------------------------
    static void Start(const std::string& publicKey, std::function<void(const StoreResult&)> done);
    static void GetProductList(const std::vector<std::string>& ids,
                               std::function<void(const StoreResult&, const std::vector<StoreProduct>&)> done);

    // Answers that are due (the frame loop calls it).
    static void Pump();
    static void Reset();
    static int startCount();
    static const std::vector<std::string>& lastRequestedIds();
};

}  // namespace platform
