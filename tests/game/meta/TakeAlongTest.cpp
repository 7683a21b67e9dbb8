// Taking a cat along: the one pair of currency functions, the cats the list offers and
// how each row reads its take status, the treat window's buttons at the price, and the
// list closing after the treat window.
#include "game/data/master/MasterCharacter.h"
#include "game/framework/ui/TextAndPictWindow.h"
#include "game/meta/MapTakeCatListWindow.h"
#include "game/meta/MapTakeCatWindow.h"
#include "game/meta/MapTakeCatWindowParam.h"
#include "game/meta/TaskFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the take-along windows on local data: the currency functions, the rows built from the
// stored cat list, and the treat window they open. The tests put cats and coins into the
// DataManager before opening a window, then read its rows, labels and buttons. A list that is
// already open follows UpdateDataList, after which a frame has to pass and the rows must be
// fetched again.
class TakeAlongTest : public TaskFixture {
protected:
    MapTakeCatListWindow* OpenList() {
        auto* w = ui->Open<MapTakeCatListWindow>();
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(Settled());
        return w;
    }
    // Leaves out rows waiting to be destroyed: after a rebuild the old ones can still be children
    // of the content and would be counted with the new.
    static std::vector<TakeCatListIcon*> Rows(MapTakeCatListWindow* w) {
        std::vector<TakeCatListIcon*> out;
        for (engine::Transform* t : w->context->children())
            if (auto* row = t->gameObject()->GetComponent<TakeCatListIcon>(); row && !row->IsPendingDestroy())
                out.push_back(row);
        return out;
    }
    // Reads the switch of the object around the text, since that is what a free row turns off,
    // whatever its text holds.
    static bool LabelShown(TakeCatListIcon* row) { return row->_Level->transform()->parent()->gameObject()->activeSelf(); }
};

TEST_F(TakeAlongTest, EveryPriceGoesThroughTheOnePairOfCurrencyFunctions) {
    // The amounts fit together: 100 free and 20 paid coins make the 120 expected for
    // paid_free_coin, while medal has its own 7 for exchange_pt.
    user->coin = 120;
    user->free_coin = 100;
    user->paid_coin = 20;
    user->medal = 7;
    struct Case {
        PaymentType type;
        int held;
        bool known;
    } cases[] = {{PaymentType::paid_coin, 20, true}, {PaymentType::free_coin, 100, true},
                 {PaymentType::paid_free_coin, 120, true}, {PaymentType::exchange_pt, 7, true},
                 {static_cast<PaymentType>(9), 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(MapTakeCatWindow::GetPay(c.type), c.held) << static_cast<int>(c.type);
        // The unknown type 9 holds 0 and still cannot pay a price of 0, so a plain comparison of
        // held and price is not enough.
        EXPECT_EQ(MapTakeCatWindow::IsHavePay(c.type, c.held), c.known) << static_cast<int>(c.type);
        // One above the amount held must fail: 7 medals pay 7 but not 8.
        EXPECT_FALSE(MapTakeCatWindow::IsHavePay(c.type, c.held + 1)) << static_cast<int>(c.type);
    }
    // No user record: nothing is held.
    dm->DeleteData<UserInfo>();
    EXPECT_EQ(MapTakeCatWindow::GetPay(PaymentType::paid_free_coin), 0);
    // Without a user record even a price of 0 cannot be paid, although GetPay answers 0.
    EXPECT_FALSE(MapTakeCatWindow::IsHaveCoin(0));
}

TEST_F(TakeAlongTest, TheListOffersCatsAtHomeAndReadsEachTakeStatus) {
    auto locked = Cat(1), lockedByServer = Cat(2), chosen = Cat(3), free = Cat(4);
    // Both 11 and 10 must read as locked in the rows below.
    locked->status_puzzle_chara = 11;
    lockedByServer->status_puzzle_chara = 10;
    chosen->is_set = true;
    auto away = Cat(5, 2), far = Cat(6, 3), notChoosable = Cat(7, 1, false);
    // The cats that must drop out, 5, 6 and 7, stand between the others, so the expected ids 1, 2,
    // 3, 4 also show that the stored order is kept.
    dm->SetDataList<CharacterList>({locked, away, lockedByServer, far, chosen, notChoosable, free});
    MapTakeCatListWindow* w = OpenList();
    ASSERT_TRUE(w);
    auto rows = Rows(w);
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<int> ids = {1, 2, 3, 4};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->_CatListItem->Data->master_id, ids[i]);
    EXPECT_EQ(rows[0]->_Level->text, "ロック");
    EXPECT_EQ(rows[1]->_Level->text, "ロック");
    EXPECT_EQ(rows[2]->_Level->text, "選択中");
    EXPECT_TRUE(LabelShown(rows[0]) && LabelShown(rows[1]) && LabelShown(rows[2]));
    EXPECT_FALSE(LabelShown(rows[3]));
    TaskFixture::SaveShot("take_cat_list");

    // A locked row offers to unlock; a chosen row says the treat was given.
    rows[0]->_Button->onClick.Invoke();
    auto* ask = Newest<TextAndPictWindow>();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->Contents->text, "ねこ1のロックを解除しますか?");
    ask->OnClick_Close();
    // The closed question has to be gone before the next tap, as Newest looks for the same window
    // class again.
    ASSERT_TRUE(Settled());
    rows[2]->_Button->onClick.Invoke();
    auto* told = Newest<TextAndPictWindow>();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->Contents->text, "既におやつをあげています");
    told->OnClick_OK();
    ASSERT_TRUE(Settled());

    // A new cat list rebuilds the rows.
    locked->status_puzzle_chara = 0;
    // The new list holds just cat 1, now with status 0, so the four rows must shrink to one
    // without a label.
    dm->UpdateDataList<CharacterList>(ApiDefine::character_list, {locked});
    Frames(1);
    // The earlier pointers belong to rows the rebuild replaced, so they must not be used from here
    // on.
    rows = Rows(w);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(LabelShown(rows[0]));
}

// With no cat that may come along the list says so instead of standing empty, and the
// text goes once a cat list with such a cat arrives.
TEST_F(TakeAlongTest, AnEmptyListSaysNoCatCanComeAlong) {
    // Two cats are stored, yet neither qualifies: cat 5 has status 2 and cat 7 is not choosable.
    // The text therefore depends on the cats offered, not on the stored list being empty.
    dm->SetDataList<CharacterList>({Cat(5, 2), Cat(7, 1, false)});
    MapTakeCatListWindow* w = OpenList();
    ASSERT_TRUE(w);
    EXPECT_TRUE(Rows(w).empty());
    ASSERT_TRUE(w->txtNoCat);
    EXPECT_TRUE(w->txtNoCat->gameObject()->activeInHierarchy());
    EXPECT_EQ(w->txtNoCat->text, MapTakeCatListWindow::TEXT_NO_CAT);
    TaskFixture::SaveShot("take_cat_list_empty");

    dm->UpdateDataList<CharacterList>(ApiDefine::character_list, {Cat(4)});
    Frames(1);
    EXPECT_EQ(Rows(w).size(), 1u);
    EXPECT_FALSE(w->txtNoCat->gameObject()->activeSelf());
}

TEST_F(TakeAlongTest, AFreeRowOpensTheTreatWindowAndTheListClosesAfterIt) {
    auto mike = std::make_shared<MasterCharacter>();
    // The id equals the master_id of Cat(4), which is how the treat window comes to show this
    // record.
    mike->id = 4;
    mike->name = "ミケ";
    dm->SetDataList<MasterCharacter>({mike});
    dm->SetDataList<CharacterList>({Cat(4)});
    MapTakeCatListWindow* w = OpenList();
    ASSERT_TRUE(w);
    Rows(w)[0]->_Button->onClick.Invoke();
    auto* treat = Newest<MapTakeCatWindow>();
    ASSERT_TRUE(treat);
    EXPECT_EQ(treat->chara, mike);
    EXPECT_EQ(treat->uiTitle->text, "おやつをあげる");
    TaskFixture::SaveShot("take_cat_treat");
    treat->OnClick_Close();
    // The test closes just the treat window, so an empty set of windows means the list closed by
    // itself.
    ASSERT_TRUE(FramesUntil([&] { return ui->NowOpenWindows().empty(); }));
}

TEST_F(TakeAlongTest, TheTreatAndLockAreOpenAtExactlyThePrice) {
    const int cost = MapTakeCatWindow::LockCost();
    // A price above 0 keeps cost - 1 from turning negative in the loop below.
    ASSERT_GT(cost, 0);
    // The two amounts lie on either side of the limit: at cost both buttons can be pressed, one
    // coin less and neither can.
    for (int coins : {cost, cost - 1}) {
        user->coin = coins;
        auto para = std::make_shared<MapTakeCatWindowParam>();
        auto* w = ui->Open<MapTakeCatWindow>(para);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->uiCoin->text, std::to_string(cost));
        EXPECT_EQ(w->buttonCoin->interactable, coins >= cost) << coins;
        EXPECT_EQ(w->buttonLock->interactable, coins >= cost) << coins;
        // Without a cat the handlers do nothing.
        w->OnClickBuy();
        w->OnLockBuy();
        ASSERT_TRUE(Settled());
        // No confirmation or notice may have opened beside the treat window, even on the pass
        // where the coins suffice.
        EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MapTakeCatWindow"}));
        w->CloseWindow();
        // Waits until the window is gone, so that the next pass opens it anew with the other
        // amount.
        ASSERT_TRUE(FramesUntil([&] { return ui->NowOpenWindows().empty(); }));
    }
}

}  // namespace
