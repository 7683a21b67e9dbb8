// Payments against the fake server: a cat and heart refills for coins, the shops' price
// lists, store receipts (credited once, settled ones refused), the refresh after a
// purchase, VIP tickets, the exchange office, and the shop set-up that fetches the rows.
#include "engine/crypto/Base64.h"
#include "game/data/net/ResponseHandler.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/SchedulerData.h"
#include "game/data/requests/VipTicketUseData.h"
#include "game/framework/boot/EventManager.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "game/island/MapTimeManager.h"
#include "game/meta/LoginBonusData.h"
#include "game/meta/PaymentExchange.h"
#include "game/services/PaymentBannerCredit.h"
#include "game/services/PaymentCreditPersonalData.h"
#include "game/services/PaymentData.h"
#include "game/services/PaymentListCreditData.h"
#include "game/services/PaymentListHeartAllData.h"
#include "game/services/PurchaseManager.h"
#include "platform/store/StorePlugin.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <filesystem>

namespace {

// Fixture for the payment tests. Each test queues a request through Connections, lets Settle carry
// it out, and then compares what the callback received, what DM() stores, which commands went out
// per batch and which update events were recorded.
class ConnectionsPaymentTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // The tests compare the recorded events by exact content and order, so the recording has
        // to be on before the first payment request.
        RecordUpdates();
    }
    void TearDown() override {
        // The hook is static and outlives a test, while the lambda put there by the receipt test
        // captures a local counter by reference. Clearing it here keeps a later test from calling
        // into a dead stack frame.
        ResponseHandler::DeleteAllReceipts = nullptr;
        ServerTest::TearDown();
    }
    // A store purchase record as the store hands it over.
    static std::string Receipt(const std::string& orderId, const std::string& productId) {
        // The text depends on the two arguments alone: the token and payload derive from the order
        // id and the time is fixed. Two calls with the same arguments therefore give identical
        // strings, which the tests use to send a receipt again, to compare what was sent, and to
        // sign it.
        return nlohmann::json{{"orderId", orderId},         {"packageName", "jp.lumora"},
                              {"productId", productId},     {"purchaseTime", 1556712000000},
                              {"purchaseState", 0},         {"developerPayload", "payload-" + orderId},
                              {"purchaseToken", "token-" + orderId}}
            .dump();
    }
    // This server holds no store key: any Base64 signature passes.
    static std::string AnySignature() { return engine::crypto::Base64Encode(std::string_view("not checked here")); }

    // What a payment callback delivered. The called flag tells a callback that came with null data
    // from one that never ran, since data is null in both cases.
    struct Paid {
        bool called = false;
        bool isError = false;
        std::shared_ptr<PaymentData> data;
    };
    // Sends a signed receipt and waits for the answer, as a VIP ticket purchase when item is true
    // and as a coin purchase otherwise. The callback writes into the local p by reference, so the
    // requests have to settle before the return. The check is an EXPECT because gtest's ASSERT
    // macros need a function that returns void.
    Paid Pay(bool item, const std::string& receipt, const std::string& signature) {
        Paid p;
        auto cb = [&](std::shared_ptr<PaymentData> d, bool e) {
            p.called = true;
            p.isError = e;
            p.data = d;
        };
        if (item) Connections().RequestPaymentItem(receipt, signature, cb);
        else Connections().RequestPayment(receipt, signature, cb);
        EXPECT_TRUE(Settle());
        return p;
    }
    // Takes one heart through a puzzle start, so that a refill has something to do.
    void SpendAHeart() {
        StageList stage;
        stage.category = 1;
        stage.stage_id = 1;
        Connections().PuzzleStart(stage, {}, nullptr, 1);
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller
        // checks the heart count itself afterwards.
        ASSERT_TRUE(Settle());
    }
};

TEST_F(ConnectionsPaymentTest, BuyingACatRefreshesCatsTasksUserAndStagesAfterTheAnswer) {
    SignUpAndLoadUser();
    // A main stage the refresh must not keep. Stage 99 is planted so that finding stage 1 later
    // proves the stage list of the purchase replaced it.
    auto stale = std::make_shared<StageList>();
    stale->category = 1;
    stale->stage_id = 99;
    DM()->MainStageData = stale;

    // Each pair is the bought flag and the error flag. Collecting them in a vector also catches a
    // callback that runs twice or not at all.
    std::vector<std::pair<bool, bool>> answers;
    bool listsStoredBefore = true;
    Connections().RequestPaymentCharacter(7, [&](bool bought, bool e) {
        answers.push_back({bought, e});
        // Sampled inside the callback, because after Settle the list is there anyway. The expected
        // false shows that the purchase is answered before the cats of the same batch are stored.
        listsStoredBefore = DM()->IsListExist<CharacterList>();
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_FALSE(listsStoredBefore);
    EXPECT_EQ(LastParams("payment_character").dump(), R"({"chara_id":7})");
    // All five commands travel in one batch, with the purchase in front so that the lists after it
    // already reflect the new cat and the spent coins.
    EXPECT_EQ(Batches().back(),
              (std::vector<std::string>{"payment_character", "character_list", "task_list", "user_info", "stage_list"}));
    auto cats = DM()->GetDataList<CharacterList>();
    ASSERT_EQ(cats->size(), 3u);
    EXPECT_EQ(cats->back()->master_id, 7);
    // A new player starts with 300 coins, as the receipt test checks, so this cat takes the whole
    // balance. That is also why cat 16 is too dear further down.
    EXPECT_EQ(User()->coin, 0);
    ASSERT_TRUE(DM()->MainStageData);
    EXPECT_EQ(DM()->MainStageData->stage_id, 1);  // the split started from no main stage
    EXPECT_FALSE(DM()->SuddenStageData.empty());
    // One event for each refreshed list, in batch order; the purchase command itself raises none.
    EXPECT_EQ(updates, (std::vector<ApiDefine>{ApiDefine::character_list, ApiDefine::task_list, ApiDefine::user_info,
                                              ApiDefine::stage_list}));

    // A cat owned already is not bought again; one too dear fails and changes nothing.
    answers.clear();
    Connections().RequestPaymentCharacter(7, [&](bool bought, bool e) { answers.push_back({bought, e}); });
    ASSERT_TRUE(Settle());
    Connections().RequestPaymentCharacter(16, [&](bool bought, bool e) { answers.push_back({bought, e}); });
    ASSERT_TRUE(Settle());
    // The two refusals differ: a cat already owned gives false without an error, while a lack of
    // coins gives false with the error flag. Callers have to look at both values.
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}}));
    EXPECT_EQ(DM()->GetDataList<CharacterList>()->size(), 3u);
    EXPECT_FALSE(WentToTitle());
}

TEST_F(ConnectionsPaymentTest, HeartRefillWithAndWithoutATarget) {
    SignUpAndLoadUser();
    std::vector<std::shared_ptr<PaymentListHeartAllData>> rows;
    Connections().GetPaymentListHeartAll([&](ReceiveList<PaymentListHeartAllData> list, bool e) {
        if (!e && list) rows = *list;
    });
    ASSERT_TRUE(Settle());
    // The fifth row is the one for four hearts left, at 10 coins. The second case below pays
    // exactly this price.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4]->rest_heart_num, 4);
    EXPECT_EQ(rows[4]->coin_price, 10);

    // One refill. A target of -1 picks the overload that takes no heart count, and params is the
    // exact JSON text the server must receive.
    struct Case {
        const char* name;
        int target;  // -1: none
        const char* params;
        int price;
    };
    const Case cases[] = {
        {"without a target", -1, "{}", 50},
        {"for four hearts left", 4, R"({"rest_heart_num":4})", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round needs a missing heart, as the refill before it filled them up again. The
        // count goes from 5 to 4 here and back to 5 after the purchase.
        SpendAHeart();
        ASSERT_EQ(User()->heart, 4);
        // Read per round, because the rounds share one player: the first refill takes 50 coins
        // from the balance and the second takes 10 from what is left.
        const int coins = User()->coin;
        std::vector<std::pair<bool, bool>> answers;
        auto cb = [&](bool ok, bool e) { answers.push_back({ok, e}); };
        if (c.target < 0) Connections().RequestPaymentHeartAll(cb);
        else Connections().RequestPaymentHeartAll(c.target, cb);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{true, false}}));
        // Without a target the parameter object stays empty; no default heart count is sent in its
        // place.
        EXPECT_EQ(LastParams("payment_heart_all").dump(), c.params);
        EXPECT_EQ(Batches().back(), (std::vector<std::string>{"payment_heart_all", "user_info"}));
        EXPECT_EQ(User()->heart, 5);
        EXPECT_EQ(User()->coin, coins - c.price);
    }
    // Full hearts: nothing bought.
    bool refilled = true;
    Connections().RequestPaymentHeartAll([&](bool ok, bool) { refilled = ok; });
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(refilled);
}

TEST_F(ConnectionsPaymentTest, PriceListsBannerAndPersonalSale) {
    SignUpAndLoadUser();
    std::vector<std::shared_ptr<PaymentListCreditData>> coins, tickets;
    // Asking for the coin prices brings the shop banner along in the same batch. The banner goes
    // into DM(), while the rows are only handed to the callback.
    Connections().GetPaymentListCredit([&](ReceiveList<PaymentListCreditData> list, bool e) {
        if (!e && list) coins = *list;
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Batches().back(), (std::vector<std::string>{"payment_list_credit", "payment_banner_credit"}));
    ASSERT_EQ(coins.size(), 4u);
    EXPECT_TRUE(std::all_of(coins.begin(), coins.end(), [](auto& r) { return r->is_credit; }));
    EXPECT_EQ(coins[2]->DiscountRate(), 18);
    EXPECT_FALSE(DM()->IsListExist<PaymentListCreditData>());  // the purchase manager stores them
    ASSERT_TRUE(DM()->IsDataExist<PaymentBannerCredit>());
    EXPECT_EQ(DM()->GetData<PaymentBannerCredit>()->banner, "banner_coin_shop");

    Connections().GetPaymentListFiat([&](ReceiveList<PaymentListCreditData> list, bool e) {
        if (!e && list) tickets = *list;
    });
    ASSERT_TRUE(Settle());
    // The ticket prices travel alone, without a banner. Both lists share one row type, and
    // is_credit tells coin rows from ticket rows.
    EXPECT_EQ(Batches().back(), (std::vector<std::string>{"payment_list_item_fiat"}));
    ASSERT_EQ(tickets.size(), 2u);
    EXPECT_FALSE(tickets[0]->is_credit);
    EXPECT_EQ(tickets[0]->product_id, "jp.lumora.vip7");

    std::shared_ptr<PaymentCreditPersonalData> personal;
    Connections().GetPaymentCreditPersonal([&](std::shared_ptr<PaymentCreditPersonalData> d, bool e) {
        if (!e) personal = d;
    });
    ASSERT_TRUE(Settle());
    // The schedule comes with the personal sale and is stored, so its end date can be read from
    // DM(). The sale itself reaches only the callback.
    EXPECT_EQ(Batches().back(), (std::vector<std::string>{"payment_credit_personal", "scheduler"}));
    ASSERT_TRUE(personal);
    EXPECT_TRUE(personal->on_sales);
    EXPECT_FALSE(DM()->IsDataExist<PaymentCreditPersonalData>());
    ASSERT_TRUE(DM()->IsDataExist<SchedulerData>());
    EXPECT_EQ(DM()->GetData<SchedulerData>()->personal_sale_end, "2019-05-03 23:59:59");
    EXPECT_TRUE(updates.empty());  // everything here is stored silently

    // A failed list hands null with the flag, and stores no banner.
    DM()->DeleteData<PaymentBannerCredit>();
    FailNext(30001);
    bool nullWithFlag = false;
    // The flag is set only when the error comes together with a null list, so a callback with an
    // empty list would not pass.
    Connections().GetPaymentListCredit(
        [&](ReceiveList<PaymentListCreditData> list, bool e) { nullWithFlag = e && !list; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(nullWithFlag);
    EXPECT_FALSE(DM()->IsDataExist<PaymentBannerCredit>());
}

TEST_F(ConnectionsPaymentTest, AReceiptIsCreditedOnceAndASettledOneEmptiesTheBackup) {
    SignUpAndLoadUser();
    int receiptsDeleted = 0;
    // Stands in for the deletion of the backed-up receipts and counts the calls, so that each
    // refusal can be shown to empty the backup exactly once.
    ResponseHandler::DeleteAllReceipts = [&] { ++receiptsDeleted; };
    const std::string receipt = Receipt("GPA.0001", "jp.lumora.coin550");

    Paid first = Pay(false, receipt, AnySignature());
    ASSERT_TRUE(first.called);
    ASSERT_FALSE(first.isError);
    ASSERT_TRUE(first.data);
    EXPECT_EQ(first.data->credit, 550);
    EXPECT_EQ(first.data->transaction_id, "GPA.0001");
    EXPECT_EQ(first.data->obj_kind, 120);
    auto sent = LastParams("payment_google");
    EXPECT_EQ(sent["receipt"], receipt);  // handed over unchanged
    EXPECT_EQ(sent["signature"], AnySignature());

    // The refresh after a coin purchase: the list, the banner, the schedule and the user,
    // whom the caller stores.
    std::shared_ptr<UserInfo> refreshed;
    // For coins the refresh covers the whole shop, in contrast to the VIP ticket refresh, which
    // asks only for the schedule and the user.
    Connections().RequestPaymentUpdate(ObjKind::KIND_CREDIT, [&](std::shared_ptr<UserInfo> u, bool e) {
        if (!e) refreshed = u;
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Batches().back(),
              (std::vector<std::string>{"payment_list_credit", "payment_banner_credit", "scheduler", "user_info"}));
    ASSERT_TRUE(refreshed);
    EXPECT_EQ(refreshed->coin, 300 + 550);
    // Of the 550 coins credited, 500 count as paid. The total rises by the full amount, from 300
    // to 850.
    EXPECT_EQ(refreshed->paid_coin, 500);
    EXPECT_EQ(User()->coin, 300);  // not stored by the refresh
    // Here the price rows are stored, whereas GetPaymentListCredit leaves that to its caller.
    EXPECT_EQ(DM()->GetDataList<PaymentListCreditData>()->size(), 4u);
    EXPECT_TRUE(DM()->IsDataExist<PaymentBannerCredit>());
    EXPECT_TRUE(updates.empty());

    // The same receipt again, from this account (50501) and from another one (50502):
    // refused, nothing credited, the backup emptied and the notice shown.
    struct Case {
        const char* name;
        bool otherAccount;
        int code;
    };
    // The order matters: the first round still runs as the buyer, and the second signs up a new
    // player who then stays logged in for the coin check after the loop.
    for (const Case& c : {Case{"same account", false, 50501}, Case{"another account", true, 50502}}) {
        SCOPED_TRACE(c.name);
        if (c.otherAccount) SignUpAndLoadUser();
        // Prompts pile up over the rounds, so they are cleared to make the count of one below
        // refer to this refusal alone.
        prompts.clear();
        const int before = receiptsDeleted;
        Paid again = Pay(false, receipt, AnySignature());
        EXPECT_TRUE(again.called);
        EXPECT_TRUE(again.isError);
        EXPECT_FALSE(again.data);
        EXPECT_EQ(Connections::LastResponseState(), RESPONSE_STATE::FORCE_DELETE_RECEIPT);
        // Reads the code from the server's own log of its last answer, because the client reports
        // the same response state for both codes.
        EXPECT_EQ(server->RequestsTo("/v12/").back()["answer"]["error_code"], c.code);
        EXPECT_EQ(receiptsDeleted, before + 1);
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].prompt.title, "コイン受け取り確認:");
        EXPECT_NE(prompts[0].prompt.text.find("Code: " + std::to_string(c.code)), std::string::npos);
        EXPECT_FALSE(WentToTitle());
    }
    // The variable still holds the buyer's 850 coins from the refresh above, so reading 300
    // afterwards proves that a new answer for the second account arrived.
    Connections().GetUserInfo([&](std::shared_ptr<UserInfo> u, bool) { refreshed = u; }, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(refreshed->coin, 300);  // the second account got nothing

    // Receipts the server cannot read are refused as plain errors.
    for (const auto& [r, s] : std::vector<std::pair<std::string, std::string>>{
             {"not a record", AnySignature()},
             {Receipt("GPA.0002", "jp.lumora.unknown"), AnySignature()},
             {Receipt("GPA.0003", "jp.lumora.coin100"), "%%%"}}) {
        // The three inputs fail at different points: text that is no purchase record, a
        // well-formed record for an unknown product, and a signature that is not valid Base64.
        // They end in the prohibited-retry state, not in the one that deletes receipts.
        Paid bad = Pay(false, r, s);
        EXPECT_TRUE(bad.isError);
        EXPECT_EQ(Connections::LastResponseState(), RESPONSE_STATE::FAIL_AND_RETRY_PROHIBITED);
    }
}

// The overloads without a signature send the receipt under payment_apple and payment_apple_item.
// The answer has the same form as for signed receipts.
TEST_F(ConnectionsPaymentTest, TheOtherPlatformsReceiptForm) {
    SignUpAndLoadUser();
    Paid coins;
    Connections().RequestPayment(Receipt("APL.1", "jp.lumora.coin100"), [&](std::shared_ptr<PaymentData> d, bool e) {
        // The values fill Paid in the order of its fields: called, isError, data.
        coins = {true, e, d};
    });
    Paid ticket;
    ASSERT_TRUE(Settle());
    Connections().RequestPaymentItem(Receipt("APL.2", "jp.lumora.vip7"), [&](std::shared_ptr<PaymentData> d, bool e) {
        ticket = {true, e, d};
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LastParams("payment_apple")["receipt"], Receipt("APL.1", "jp.lumora.coin100"));
    // The receipt is the only parameter; no signature field is sent, not even an empty one.
    EXPECT_EQ(LastParams("payment_apple").size(), 1u);
    ASSERT_TRUE(coins.data);
    EXPECT_EQ(coins.data->credit, 100);
    ASSERT_TRUE(ticket.data);
    EXPECT_EQ(ticket.data->obj_kind, 210);
    // The seven-day product yields ticket 1. The thirty-day one yields ticket 2, as the next test
    // relies on.
    EXPECT_EQ(ticket.data->obj_id, 1);
    EXPECT_TRUE(Sent("payment_apple_item"));
}

TEST_F(ConnectionsPaymentTest, AVipTicketIsBoughtThenUsedInTwoPackages) {
    SignUpAndLoadUser();
    // The island's clock starts from the player's cats.
    Connections().GetUserCharacter([](ReceiveList<CharacterList> cats, bool e) {
        // The request only hands the list over, so the test stores it itself before the clock is
        // set up from it.
        if (!e && cats) DM()->SetDataList<CharacterList>(*cats);
    });
    ASSERT_TRUE(Settle());
    auto* clock = engine::GameObject::Create("Map Camera")->AddComponent<MapTimeManager>();
    clock->Init();
    ASSERT_EQ(MapTimeManager::Instance.get(), clock);
    // One ticket bought and used. The ticket field is both the id the purchase must return and the
    // id then sent for use, and phase2 lists the commands expected in the second package.
    struct Case {
        const char* name;
        std::string receipt, signature;  // a development receipt is the price row's id
        int ticket;
        nlohmann::json scripted;  // a scripted vip_ticket_use answer, or null
        bool withCat;
        std::vector<std::string> phase2;
    };
    // The cases run on one player and build on each other. Ticket 2 comes with a cat and needs the
    // full refresh; ticket 1 needs the user alone. In the last case the empty array makes the
    // server answer without rows, which must be handled like a ticket without a cat.
    const std::vector<Case> cases = {
        {"with a cat", Receipt("GPA.1001", "jp.lumora.vip30"), AnySignature(), 2, nullptr, true,
         {"character_list", "task_list", "stage_list", "user_info"}},
        {"without a cat", "101", "", 1, nullptr, false, {"user_info"}},
        {"an answer without rows", "101", "", 1, nlohmann::json::array(), false, {"user_info"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paid bought = Pay(true, c.receipt, c.signature);
        ASSERT_TRUE(bought.data);
        EXPECT_EQ(bought.data->obj_kind, 210);
        EXPECT_EQ(bought.data->obj_id, c.ticket);

        std::shared_ptr<UserInfo> refreshed;
        Connections().RequestPaymentUpdate(ObjKind::KIND_ITEM, [&](std::shared_ptr<UserInfo> u, bool) { refreshed = u; });
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Batches().back(), (std::vector<std::string>{"scheduler", "user_info"}));
        ASSERT_TRUE(refreshed);
        // The refresh leaves storing the user to its caller, so the test does it here. The event
        // this raises is wiped by the clear below and does not mix with those of the ticket.
        DM()->UpdateData<UserInfo>(ApiDefine::user_info, refreshed);

        auto catsBefore = DM()->IsListExist<CharacterList>() ? DM()->GetDataList<CharacterList>() : nullptr;
        if (!c.scripted.is_null())
            server->Control({{"command", "vip_ticket_use"}, {"api_return", {{"vip_ticket_use", c.scripted}}}});
        // The batches so far are the baseline: using a ticket must add exactly two, found at this
        // index and the one after it.
        const size_t batches = Batches().size();
        updates.clear();
        // Set by hand so that a recomputation shows: the clock drops the flag when it recomputes
        // and leaves it standing otherwise.
        clock->isBusy = true;
        int called = 0;
        bool bonusStoredByPhase2 = false;
        Connections().RequestVipTicketUse(c.ticket, [&] {
            ++called;
            // Looks at the store from within the callback, since the login bonus of the first
            // package has to be there by the time the caller goes on.
            bonusStoredByPhase2 = DM()->IsListExist<LoginBonusData>();
        });
        ASSERT_TRUE(Settle());
        EXPECT_EQ(called, 1);
        EXPECT_TRUE(bonusStoredByPhase2);
        auto sent = Batches();
        ASSERT_EQ(sent.size(), batches + 2);
        EXPECT_EQ(sent[batches], (std::vector<std::string>{"vip_ticket_use", "login_bonus"}));
        // The second package depends on the answer to the first: cats, tasks and stages are
        // fetched only if a row reports a cat. The user comes last in both forms, which is why its
        // event is also the last one recorded.
        EXPECT_EQ(sent[batches + 1], c.phase2);
        EXPECT_EQ(LastParams("vip_ticket_use").dump(), "{\"vip_ticket_id\":" + std::to_string(c.ticket) + "}");
        auto rows = DM()->GetDataList<VipTicketUseData>();
        EXPECT_EQ(rows->size(), c.scripted.is_null() ? 1u : 0u);
        if (!rows->empty()) {
            EXPECT_EQ(rows->front()->is_character, c.withCat);
        }
        EXPECT_FALSE(User()->vip_limit_date.empty());
        if (c.withCat) {
            // The new cat is the last row of the refreshed list, which shows that the second
            // package was stored and not just requested.
            EXPECT_EQ(DM()->GetDataList<CharacterList>()->back()->master_id, 16);
            EXPECT_EQ(rows->front()->reward_list.front().obj_kind, 200);
        } else {
            // Cats, tasks and stages untouched: the same stored list, no event for them.
            EXPECT_EQ(DM()->IsListExist<CharacterList>() ? DM()->GetDataList<CharacterList>()->size() : 0u,
                      catsBefore ? catsBefore->size() : 0u);
            EXPECT_EQ(std::count(updates.begin(), updates.end(), ApiDefine::character_list), 0);
        }
        EXPECT_EQ(updates.back(), ApiDefine::user_info);
        // The map clock is recomputed (and so released) only with the new cat's list.
        EXPECT_EQ(clock->isBusy, !c.withCat);
    }
    // Every ticket's exchange points arrived (the scripted answer hid only the rows).
    EXPECT_EQ(User()->medal, 150 + 50 + 50);

    // A ticket not held: package 1 fails, no second package, no callback.
    const size_t batches = Batches().size();
    bool called = false;
    // The first case used up the only ticket 2, so this one is no longer held. The failed package
    // still counts as a batch, hence one more and not two.
    Connections().RequestVipTicketUse(2, [&] { called = true; });
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(called);
    EXPECT_EQ(Batches().size(), batches + 1);
}

// Follows one player through the shops, so each balance builds on the one before: 300 coins, 200
// after the dress item and 80 after the two item sets.
TEST_F(ConnectionsPaymentTest, TheExchangeOfficeSellsDressItemsAndItemSets) {
    SignUpAndLoadUser();
    std::shared_ptr<PaymentExchange> catalogue;
    Connections().PaymentExchangeList(4, [&](std::shared_ptr<PaymentExchange> d, bool e) {
        if (!e) catalogue = d;
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LastParams("payment_exchange").dump(), R"({"shop_id":4})");
    ASSERT_TRUE(catalogue);
    EXPECT_FALSE(DM()->IsDataExist<PaymentExchange>());  // the widgets store it
    ASSERT_TRUE(catalogue->shop_id_list);
    // The catalogue also names the ids of the other shops. The item shop is 5, the id the
    // refreshed rows carry after the item purchase below.
    EXPECT_EQ(catalogue->shop_id_list->item, 5);
    ASSERT_GE(catalogue->payment_list_item.size(), 3u);
    // A reference into the catalogue held by this test. It stays valid after the purchase stores a
    // new catalogue in DM(), so the two can be compared.
    const auto& dress = *catalogue->payment_list_item[0];
    EXPECT_EQ(dress.obj_kind, 201);
    EXPECT_EQ(dress.Name(), dress.name);  // no translation: the name as sent
    EXPECT_TRUE(dress.IsCoin());
    EXPECT_TRUE(catalogue->payment_list_item[1]->IsExchangePt());

    // A dress item: the catalogue and the user with the bought row, the equipment
    // silently, the user with an event.
    std::vector<std::pair<bool, bool>> answers;
    Connections().PaymentDressUpBuy(dress.id, [&](bool ok, bool e) { answers.push_back({ok, e}); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Batches().back(),
              (std::vector<std::string>{"payment_item", "payment_exchange", "character_equip_list", "user_info"}));
    EXPECT_EQ(LastParams("payment_item").dump(), "{\"shop_item_id\":" + std::to_string(dress.id) + "}");
    // Unlike the first request, the refresh after a purchase names no shop, yet its first row is
    // again the dress item just bought.
    EXPECT_EQ(LastParams("payment_exchange").dump(), "{}");
    auto stored = DM()->GetData<PaymentExchange>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->payment_list_item[0]->id, dress.id);
    // The purchase used up the item's limit, so the second attempt below is turned down with false
    // and no error.
    EXPECT_EQ(stored->payment_list_item[0]->limit_current, 0);
    auto equipment = DM()->GetDataList<CharacterEquipListData>();
    EXPECT_TRUE(std::any_of(equipment->begin(), equipment->end(),
                            [&](auto& e) { return e->equipment_id == dress.obj_id; }));
    EXPECT_EQ(updates, std::vector<ApiDefine>{ApiDefine::user_info});
    EXPECT_EQ(User()->coin, 300 - 100);
    Connections().PaymentDressUpBuy(dress.id, [&](bool ok, bool e) { answers.push_back({ok, e}); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));

    // Item sets: the count goes along, the items are stored silently and the refreshed
    // catalogue is the item shop's.
    updates.clear();
    bool ok = false;
    Connections().PaymentExchangeItemBuy(501, 2, [&](bool b, bool e) { ok = b && !e; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ok);
    EXPECT_EQ(Batches().back(), (std::vector<std::string>{"payment_item", "item_list", "payment_exchange", "user_info"}));
    EXPECT_EQ(LastParams("payment_item"), (nlohmann::json{{"shop_item_id", 501}, {"num", 2}}));
    // One item was held before, and each set holds three: 1 + 3 * 2 gives 7. The price is
    // multiplied by the count in the same way, 60 * 2 coins.
    EXPECT_EQ(ItemCount(1), 1 + 3 * 2);
    EXPECT_EQ(DM()->GetData<PaymentExchange>()->payment_list_item[0]->shop_id, 5);
    EXPECT_EQ(updates, std::vector<ApiDefine>{ApiDefine::user_info});
    EXPECT_EQ(User()->coin, 200 - 60 * 2);

    // Exchange points run short: an error, nothing stored.
    DM()->DeleteList<PlayerItem>();
    bool failed = false;
    Connections().PaymentExchangeItemBuy(502, 1, [&](bool b, bool e) { failed = !b && e; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(failed);
    EXPECT_FALSE(DM()->IsListExist<PlayerItem>());
}

TEST_F(ConnectionsPaymentTest, TheShopSetUpFetchesItsRowsFromTheServer) {
    SignUpAndLoadUser();
    // The store plugin keeps its state in statics, so leftovers of other tests are dropped before
    // its products are set.
    platform::StorePlugin::Reset();
    // Only one product of each shop is known to the store. The ids asked for below still cover
    // every server row, which shows that they come from the price list, and the shop opens all the
    // same.
    platform::StorePlugin::SetProducts({{"jp.lumora.coin100", "¥120"}, {"jp.lumora.vip7", "¥480"}});
    PurchaseManager* pm = PurchaseManager::instance();
    // The purchase manager sets itself up over several steps, and OpenSetting is called only once
    // that is done.
    ASSERT_TRUE(RunUntil([&] { return pm->isInit; }));

    struct Case {
        const char* name;
        ObjKind kind;
        std::string command;
        size_t rows;
        std::vector<std::string> asked;  // product ids asked of the store
    };
    const Case cases[] = {
        {"coins", ObjKind::KIND_CREDIT, "payment_list_credit", 4u,
         {"jp.lumora.coin100", "jp.lumora.coin550", "jp.lumora.coin1200", "jp.lumora.coin_first"}},
        {"VIP tickets", ObjKind::KIND_ITEM, "payment_list_item_fiat", 2u, {"jp.lumora.vip7", "jp.lumora.vip30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> answers;
        pm->OpenSetting(c.kind, [&](bool ok) { answers.push_back(ok); }, PaymentItemType::publicItem);
        ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_EQ(Batches().back().front(), c.command);
        // Both shops store their rows in the same list, so opening the ticket shop replaces the
        // four coin rows with its two.
        EXPECT_EQ(DM()->GetDataList<PaymentListCreditData>()->size(), c.rows);
        EXPECT_EQ(platform::StorePlugin::lastRequestedIds(), c.asked);
    }
    // A failed price list closes the shop before the store is asked.
    FailNext(30001);
    std::vector<bool> answers;
    // The counter covers the whole test, so the earlier openings are already in it; it must not
    // move when the price list fails.
    const int starts = platform::StorePlugin::startCount();
    pm->OpenSetting(ObjKind::KIND_CREDIT, [&](bool ok) { answers.push_back(ok); }, PaymentItemType::publicItem);
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(platform::StorePlugin::startCount(), starts);
}

// --- signatures checked with the store's key ---------------------------------------------

// A test store key pair; the server gets the public half through its secrets file.
struct StoreKey {
    EVP_PKEY* key = nullptr;
    // Each object generates a fresh RSA pair, so a second StoreKey serves as a foreign signer.
    StoreKey() { key = EVP_RSA_gen(2048); }
    ~StoreKey() { EVP_PKEY_free(key); }
    std::string PublicBase64() const {
        unsigned char* der = nullptr;
        // With a null pointer passed in, OpenSSL allocates the DER buffer itself, which is why it
        // is released with OPENSSL_free. A result of zero or less means failure and gives an empty
        // string.
        const int n = i2d_PUBKEY(key, &der);
        std::string out = n > 0 ? engine::crypto::Base64Encode(engine::crypto::ByteView(der, static_cast<size_t>(n))) : "";
        OPENSSL_free(der);
        return out;
    }
    // What the store sends along: RSA over SHA-1 of the receipt, in Base64.
    std::string Sign(const std::string& text) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        size_t n = 0;
        std::vector<unsigned char> sig;
        // The first EVP_DigestSign call has no output buffer and only reports the size needed, 256
        // bytes for a 2048-bit key. The second call signs and sets n to the length really written.
        if (EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, key) == 1 &&
            EVP_DigestSign(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1) {
            sig.resize(n);
            if (EVP_DigestSign(ctx, sig.data(), &n, reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 1)
                sig.clear();
            // Trims to the written length. After a failed signing the buffer is empty while n may
            // still be 256, and the minimum keeps resize from growing it back into a block of
            // zeros.
            sig.resize(std::min(n, sig.size()));
        }
        EVP_MD_CTX_free(ctx);
        return engine::crypto::Base64Encode(engine::crypto::ByteView(sig.data(), sig.size()));
    }
};

// Runs the inherited helpers against a server of its own that knows a store key, so signatures are
// really verified here. The suite set-up hides the inherited one, and key, file and server are
// shared by the tests of the suite.
class SignedReceiptTest : public ConnectionsPaymentTest {
protected:
    static void SetUpTestSuite() {
        storeKey = new StoreKey();
        std::ifstream in(std::string(LUMORA_CONFIG_DIR) + "/test-secrets.json");
        auto secrets = nlohmann::json::parse(in);
        // Only the store key is replaced; the other test secrets are kept, since the server takes
        // this file in place of the usual one.
        secrets["storePublicKey"] = storeKey->PublicBase64();
        secretsPath = (std::filesystem::path(testing::TempDir()) / "payment-store-secrets.json").string();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before the server starts and reads it.
        std::ofstream(secretsPath) << secrets.dump();
        server = new lumora_test::FakeServer({"--config", secretsPath});
    }
    static void TearDownTestSuite() {
        // The server goes first, so that its config file is removed only when nothing is running
        // on it.
        delete server;
        server = nullptr;
        delete storeKey;
        storeKey = nullptr;
        std::filesystem::remove(secretsPath);
    }
    static inline StoreKey* storeKey = nullptr;
    static inline std::string secretsPath;
};

TEST_F(SignedReceiptTest, OnlyAReceiptSignedByTheStoreIsCredited) {
    SignUpAndLoadUser();
    const std::string receipt = Receipt("GPA.2001", "jp.lumora.coin100");
    struct Case {
        const char* name;
        std::string receipt, signature;
        bool credited;
    };
    // The genuine receipt comes last on purpose of the check: the same order id has been refused
    // before it, and it must still be credited, so a bad signature does not settle an order. In
    // the altered case the order id stays while the product is raised from 100 to 1200 coins under
    // the old signature.
    const Case cases[] = {
        {"signed by another key", receipt, StoreKey().Sign(receipt), false},
        {"a signature of another receipt", receipt, storeKey->Sign(Receipt("GPA.2002", "jp.lumora.coin100")), false},
        {"altered after signing", Receipt("GPA.2001", "jp.lumora.coin1200"), storeKey->Sign(receipt), false},
        {"signed by the store", receipt, storeKey->Sign(receipt), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paid p = Pay(false, c.receipt, c.signature);
        EXPECT_EQ(p.isError, !c.credited);
        EXPECT_EQ(p.data != nullptr, c.credited);
    }
    std::shared_ptr<UserInfo> user;
    Connections().GetUserInfo([&](std::shared_ptr<UserInfo> u, bool) { user = u; }, false);
    ASSERT_TRUE(Settle());
    // Exactly one purchase of 100 arrived. A credited forgery would show up here even if its
    // callback had reported an error.
    EXPECT_EQ(user->paid_coin, 100);
}

}  // namespace
