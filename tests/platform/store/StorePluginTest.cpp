// The store stand-in answers on a later frame, as the plugin does, and can be told to
// have no account or to fail.
#include "platform/store/StorePlugin.h"
#include "support/HeadlessTest.h"

using platform::StorePlugin;
using platform::StoreProduct;
using platform::StoreResult;

// Scripts the store, asks it something and steps one frame to collect the answer. The callbacks
// write to locals they hold by reference, so that frame has to run while the locals are still in
// scope.
class StorePluginTest : public HeadlessTest {};

TEST_F(StorePluginTest, AnswersArriveOnALaterFrameAndFollowTheScript) {
    struct Case {
        const char* name;
        bool signedIn;
        int initFail;
        bool ok;
        int code;
    };
    for (Case c : {Case{"ready", true, 0, true, 0}, Case{"no account", false, 0, false, -1},
                   Case{"start fails", true, -3, false, -3}}) {
        SCOPED_TRACE(c.name);
        StorePlugin::Reset();
        StorePlugin::SetAccountSignedIn(c.signedIn);
        StorePlugin::SetInitFailCode(c.initFail);
        int answers = 0;
        StoreResult got;
        StorePlugin::Start("key", [&](const StoreResult& r) {
            ++answers;
            got = r;
        });
        // Still the same frame: a reply made from within Start would already show as 1 here.
        EXPECT_EQ(answers, 0);
        Frames(1);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(got.success, c.ok);
        // A missing account reports -1 although no failure code was set, while a failing start
        // hands back the scripted -3.
        EXPECT_EQ(got.code, c.code);
    }

    StorePlugin::Reset();
    StorePlugin::SetProducts({{"coin_100", "¥120", false}, {"coin_500", "¥490", true}});
    std::vector<StoreProduct> products;
    // An unknown id is no error: it is left out of a successful answer. "coin_100" exists but was
    // not asked for, so one product comes back.
    StorePlugin::GetProductList({"coin_500", "unknown"}, [&](const StoreResult& r, const std::vector<StoreProduct>& p) {
        EXPECT_TRUE(r.success);
        products = p;
    });
    Frames(1);
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].price, "¥490");
    StorePlugin::SetProductListFailCode(-1);
    bool failed = false;
    StorePlugin::GetProductList({"coin_100"}, [&](const StoreResult& r, const std::vector<StoreProduct>&) { failed = !r.success; });
    Frames(1);
    EXPECT_TRUE(failed);
}
