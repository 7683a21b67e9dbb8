// The dress-up windows on local data: the tab's cells, the item popups, the purchase
// confirmation's states with its preview, and the exchange office's filter.
#include "tests/game/framework/ui/WindowFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/net/NewItemShowLog.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "game/island/dress/CatDressedTable.h"
#include "game/island/dress/ClothesFilterWindow.h"
#include "game/island/dress/DressItem.h"
#include "game/island/dress/DressUpConfirmWindow.h"
#include "game/island/dress/Live2DCharaManager.h"
#include "game/meta/MapCatDetailWindow.h"
#include "game/meta/MapEquipPupopWindow.h"

using namespace engine;

namespace {

// Runs the dress-up windows against a small fixed state and checks their widgets, their callbacks
// and the cat on the Live2D display. SetUp stores a purse, two owned cats and three owned items
// for cat 1, one in each owned status, and the expected numbers below follow from those values. A
// test builds its offers with Sale, opens a window through OpenAndSettle once the master data is
// loaded, and then reads the window's widgets directly. The display is shared state: the windows
// are not handed it, yet the tests read the previewed cat and its worn items from it. Before a
// window type is opened a second time, the test closes the first one and waits until the manager
// no longer finds it.
class DressWindowsTest : public WindowFixture {
protected:
    Live2DCharaManager* display = nullptr;

    void SetUp() override {
        WindowFixture::SetUp();
        LoadScene("StageTest");
        DataManager* dm = DataManager::Instance();
        dm->Init();
        // Has to come before the lists below, because Owned looks up each item's kind in the
        // master data. A fatal failure here also keeps the test body from running.
        ASSERT_TRUE(dm->LoadMasterData());
        auto user = std::make_shared<UserInfo>();
        // The total is the sum of the two purses, 40 paid + 110 free = 150, so prices can be set
        // exactly at or one above each limit.
        user->coin = 150;
        user->paid_coin = 40;
        user->free_coin = 110;
        user->medal = 20;
        dm->SetData<UserInfo>(user);
        // Cats 1 and 2 are the only ones owned; an item that belongs to cat 3 therefore meets the
        // "no cat" case.
        dm->SetDataList<CharacterList>({Cat(1), Cat(2)});
        // The last argument is the stored status: 2 is shown as Dressed, 1 as NonDressed and 0 as
        // New. Item 1 is thus the one cat 1 wears.
        dm->SetDataList<CharacterEquipListData>({Owned(1, 1, 2), Owned(1, 2, 1), Owned(1, 3, 0)});
        GameObject* go = Instantiate(Resources::Load<Prefab>("Chara2D/Live2DDisplay_Map"), nullptr, false);
        display = go->GetComponent<Live2DCharaManager>();
        display->Init();
        Frames(1);
    }
    static std::shared_ptr<CharacterList> Cat(int id) {
        auto c = std::make_shared<CharacterList>();
        c->master_id = id;
        c->level = 1;
        c->status = 1;
        return c;
    }
    // The id must exist in the loaded master data, since the lookup result is dereferenced without
    // a check. The kind is taken from there so that it agrees with the item.
    static std::shared_ptr<CharacterEquipListData> Owned(int cat, int id, int status) {
        auto e = std::make_shared<CharacterEquipListData>();
        e->master_id = cat;
        e->equipment_id = id;
        e->status = status;
        e->kind = DataManager::Instance()->GetDataFromList<MasterCharacterEquipment>(
            [id](const MasterCharacterEquipment& m) { return m.id == id; })->kind;
        return e;
    }
    // Builds an offer for an existing master item, whose name it copies. In these tests kind 120
    // is paid in coins, where payID 3 draws on all coins, 1 on paid and 2 on free ones; kind 130
    // is paid in exchange points.
    static std::shared_ptr<PaymentExchangeDressUpData> Sale(int equipmentID, int kind, int payID, int price) {
        auto sale = std::make_shared<PaymentExchange::PaymentListItem>();
        // The sale id is derived from the item, so item 4 is sale 404; the confirmation test uses
        // the same sum to look the sale up in the log.
        sale->id = 400 + equipmentID;
        sale->obj_kind = 150;
        sale->obj_id = equipmentID;
        sale->purchase_kind = kind;
        sale->purchase_id = payID;
        sale->purchase_value = price;
        sale->base_purchase_value = price;
        sale->name = DataManager::Instance()->GetDataFromList<MasterCharacterEquipment>(
            [equipmentID](const MasterCharacterEquipment& m) { return m.id == equipmentID; })->name;
        return PaymentExchangeDressUpData::FromSale(sale);
    }
    template <class W>
    W* OpenAndSettle(std::shared_ptr<WindowParameter> p) {
        W* w = manager->Open<W>(std::move(p));
        // Not an ASSERT, which would need a void function. A null window is still returned, so
        // callers that go on to use it check it themselves.
        EXPECT_NE(w, nullptr);
        FramesUntil([&] { return w && !w->isInAni(); });
        return w;
    }
    // Tests the whole parent chain, so a text inside a hidden group counts as hidden even if its
    // own object is active. An unset reference counts as hidden too.
    static bool Shown(const Ref<Text>& t) { return t && t->gameObject()->activeInHierarchy(); }
};

TEST_F(DressWindowsTest, TheTabListsOwnedItemsThenListedOnesNotOwned) {
    auto* window =
        OpenAndSettle<MapCatDetailWindow>(std::make_shared<ToCatDetailWindowPara>(1, true, ToCatDetailWindowPara::KindTable::CatDressed));
    ASSERT_NE(window, nullptr);
    CatDressedTable* table = window->dressedTable.get();
    ASSERT_NE(table, nullptr);
    Frames(1);
    std::vector<DressItem*> cells = table->content->gameObject()->GetComponentsInChildren<DressItem>();
    // Cat 1 owns items 1 to 3; items 4 to 6, the costume and its own room are listed.
    ASSERT_EQ(cells.size(), 8u);
    // The owned items come first, in the order SetUp stored them; index 3 is the first item not
    // owned, which is item 4.
    EXPECT_EQ(cells[0]->State(), EquipStatus::Dressed);
    EXPECT_TRUE(cells[0]->objIconSet->activeSelf());
    EXPECT_EQ(cells[1]->State(), EquipStatus::NonDressed);
    EXPECT_EQ(cells[2]->State(), EquipStatus::New);
    EXPECT_TRUE(cells[2]->objIconNew->activeSelf());
    EXPECT_EQ(cells[3]->State(), EquipStatus::NonOwner);
    EXPECT_TRUE(cells[3]->objIconLock->activeSelf());
    EXPECT_EQ(cells[3]->EquipmentID(), 4);
    EXPECT_NE(cells[0]->imgIcon->sprite, nullptr) << "the item's generated icon";
    EXPECT_FALSE(table->NoItemText->activeSelf());
    // Opening the tab for cat 1 has also put that cat on the display.
    EXPECT_EQ(display->CharaID(), "1");

    // A cat with nothing owned and nothing listed shows only the note.
    table->Init(15, window);
    Frames(1);
    EXPECT_TRUE(table->content->gameObject()->GetComponentsInChildren<DressItem>().empty());
    EXPECT_TRUE(table->NoItemText->activeSelf());

    // Offline, tapping an owned item changes nothing.
    table->Init(1, window);
    Frames(1);
    // The cells have to be collected again: the Init for cat 15 emptied the content, so the
    // earlier pointers no longer name cells of this table.
    cells = table->content->gameObject()->GetComponentsInChildren<DressItem>();
    cells[1]->OnClick_Item();
    Frames(2);
    // Entry 1 is item 2, still owned but not worn. The stored list is checked, not the cell, so a
    // change to the data would be noticed.
    EXPECT_EQ(DataManager::Instance()->GetDataList<CharacterEquipListData>()->at(1)->status, 1);
}

TEST_F(DressWindowsTest, LongPressAndNotOwnedItemsOpenThePopup) {
    auto* window =
        OpenAndSettle<MapCatDetailWindow>(std::make_shared<ToCatDetailWindowPara>(1, true, ToCatDetailWindowPara::KindTable::CatDressed));
    Frames(1);
    auto cells = window->dressedTable->content->gameObject()->GetComponentsInChildren<DressItem>();
    cells[0]->OnLongPressItem();
    // The long press returns nothing, so the popup is fetched from the manager by its type.
    auto* popup = manager->GetWindow<MapEquipPupopWindow>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtTitle->text, "アイテム詳細");
    EXPECT_EQ(popup->txtContent->text, "ミケのリボン 装着 頭");
    EXPECT_EQ(popup->txtSecondContent->text, "効果\nスコア1 アップ") << "75 is 0.75 %: 1";
    EXPECT_EQ(popup->txtButton->text, "着せ替える");
    FramesUntil([&] { return !popup->isInAni(); });
    popup->CloseWindow();
    // The old popup must be gone before the next one opens, or the lookup further down could find
    // this one again.
    FramesUntil([&] { return !manager->GetWindow<MapEquipPupopWindow>(); });

    // The bonus is in hundredths of a percent. 75 gives 0.75 and shows 1, while 50 gives 0.5 and
    // shows 0, so an exact half is not rounded up here. Only a bonus of 0 gives an empty line.
    EXPECT_EQ(DressItem::EffectLine(50), "効果\nスコア0 アップ") << "shown whenever the bonus is not 0";
    EXPECT_EQ(DressItem::EffectLine(0), "");

    // Index 6 follows the three owned items (0 to 2) and the listed items 4 to 6 (3 to 5).
    cells[6]->OnClickNonOwner();  // the costume: an event reward
    popup = manager->GetWindow<MapEquipPupopWindow>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtContent->text, "イベント報酬です");
    // An event reward cannot be acted on from the popup, so it only informs.
    EXPECT_FALSE(popup->btnAction->activeSelf());
}

TEST_F(DressWindowsTest, TheConfirmationsStateFollowsTheCatAndThePurse) {
    struct Row {
        const char* name;
        int equipment, payKind, payID, price;
        DressUpConfirmWindow::Action action;
        const char* button;
        const char* shortage;  // null: hidden
        bool noCat;
        int previewCat;
    };
    // Prices sit on the limits: 150 of 150 coins can be bought and 151 cannot, and 20 of 20 points
    // against 21. The paid row fails at 41 although the total is 150, so free coins do not fill a
    // gap in paid ones. An item for every cat is previewed on cat 1.
    const std::vector<Row> rows = {
        {"an item of every cat, coins enough", 61, 120, 3, 100, DressUpConfirmWindow::Action::Buy, "買う", nullptr, false, 1},
        {"the cat is not owned", 15, 120, 3, 100, DressUpConfirmWindow::Action::OpenCatWindow, "ねこを飼う", nullptr, true, 3},
        {"all coins, enough", 4, 120, 3, 150, DressUpConfirmWindow::Action::Buy, "買う", nullptr, false, 1},
        {"all coins, short", 4, 120, 3, 151, DressUpConfirmWindow::Action::OpenCoinPurchase, "コインを購入", "コインが足りません",
         false, 1},
        {"paid coins, short", 4, 120, 1, 41, DressUpConfirmWindow::Action::OpenCoinPurchase, "コインを購入", "コインが足りません",
         false, 1},
        {"free coins, enough", 4, 120, 2, 110, DressUpConfirmWindow::Action::Buy, "買う", nullptr, false, 1},
        {"exchange points, enough", 8, 130, 1, 20, DressUpConfirmWindow::Action::Buy, "買う", nullptr, false, 2},
        {"exchange points, short", 8, 130, 1, 21, DressUpConfirmWindow::Action::OpenHardMode, "ハードモードへ",
         "交換ポイントが足りません", false, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new log for each row, because item 4 is on sale in four of them and a shared log would
        // already hold sale 404 as seen.
        auto log = std::make_shared<NewItemShowLog>();
        auto* w = OpenAndSettle<DressUpConfirmWindow>(
            std::make_shared<DressUpConfirmParam>(Sale(r.equipment, r.payKind, r.payID, r.price), log, NoParameterDel{}));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ButtonAction(), r.action);
        EXPECT_EQ(w->txtButton->text, r.button);
        EXPECT_EQ(Shown(w->txtShortage), r.shortage != nullptr);
        // The text is compared only where one is expected; a null entry means the label is hidden
        // and its content does not matter.
        if (r.shortage) {
            EXPECT_EQ(w->txtShortage->text, r.shortage);
        }
        EXPECT_EQ(Shown(w->txtNoCat), r.noCat);
        // The purchase text and the missing-cat note exclude each other.
        EXPECT_EQ(w->exchangeBuyText->activeSelf(), !r.noCat);
        EXPECT_FALSE(log->IsFirst(400 + r.equipment)) << "seen now";
        EXPECT_EQ(display->CharaID(), std::to_string(r.previewCat));
        w->CloseWindow();
        // Waits for the window to disappear so that the next row opens and inspects its own.
        FramesUntil([&] { return !manager->GetWindow<DressUpConfirmWindow>(); });
    }
}

TEST_F(DressWindowsTest, ThePreviewWearsOnlyThisItemUntilTheWindowCloses) {
    auto* w = OpenAndSettle<DressUpConfirmWindow>(
        std::make_shared<DressUpConfirmParam>(Sale(4, 120, 3, 100), std::make_shared<NewItemShowLog>(), NoParameterDel{}));
    auto* model = display->CubismModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetParameter("Param_Item_001_004_001"), 1.0f) << "the sweater on sale";
    // Item 1 is stored as worn, so a preview that added the sale item to the current outfit would
    // leave this at 1.
    EXPECT_EQ(model->GetParameter("Param_Item_001_001_001"), 0.0f) << "the worn ribbon is off in the preview";
    EXPECT_EQ(w->txtSlot->text, "装着:胸");
    EXPECT_EQ(w->txtEffect->text, "スコア0 アップ") << "50 is 0 %, shown since it is above 0";
    EXPECT_TRUE(Shown(w->txtEffect));
    w->CloseWindow();
    FramesUntil([&] { return !manager->GetWindow<DressUpConfirmWindow>(); });
    // The worn state is read after an animation has been started for cat 1, and the model is
    // fetched anew rather than through the earlier pointer.
    display->PlayAni("idle", "1");
    EXPECT_EQ(display->CubismModel()->GetParameter("Param_Item_001_001_001"), 1.0f) << "the worn state is back";

    // Item 61 has no bonus, the counterpart to item 4, whose bonus of 50 is displayed as 0 but
    // still gets its line.
    auto* room = OpenAndSettle<DressUpConfirmWindow>(
        std::make_shared<DressUpConfirmParam>(Sale(61, 120, 3, 100), std::make_shared<NewItemShowLog>(), NoParameterDel{}));
    EXPECT_FALSE(Shown(room->txtEffect)) << "no bonus, no effect line";
    EXPECT_EQ(room->txtSlot->text, "装着:壁紙");
}

TEST_F(DressWindowsTest, TheFilterHasARowPerSoldCatAndOthersLast) {
    FilterGroup<PaymentExchangeDressUpData> got;
    // Starts at a value no row count can have, so a callback that never ran would fail the check
    // for 18.
    int rows = -1;
    auto* w = OpenAndSettle<ClothesFilterWindow>(std::make_shared<ClothesFilterPara>(
        [&](FilterGroup<PaymentExchangeDressUpData> g, int n) {
            got = std::move(g);
            rows = n;
        }));
    ASSERT_NE(w, nullptr);
    const auto& list = w->CheckBoxList();
    // Twenty cats less the three named below, plus the closing row for the others, makes 18.
    ASSERT_EQ(list.size(), 20u - 3u + 1u);
    for (const auto& row : list) EXPECT_TRUE(row.label != "ゴン" && row.label != "ココ" && row.label != "リン") << row.label;
    EXPECT_EQ(list.front().label, "ミケ");
    EXPECT_EQ(list.back().label, "その他");

    w->uiToggleAll->SetIsOn(true);
    for (const auto& row : list) EXPECT_TRUE(row.isOn());
    EXPECT_TRUE(w->uiToggleAll->isOn()) << "the rows switched on by 'all' leave it on";
    // The link between the switches works differently each way: "all" switched on sets every row,
    // but "all" going off because of one row must leave the rest on.
    list[1].toggle->SetIsOn(false);
    EXPECT_FALSE(w->uiToggleAll->isOn()) << "a row switched off turns 'all' off";
    EXPECT_TRUE(list[2].isOn()) << "without switching the other rows";
    // Row 1 is off at this point, so "all" has to be switched on again before the full set is
    // handed over.
    w->uiToggleAll->SetIsOn(true);
    w->OnOk();
    EXPECT_EQ(rows, 18);
    ASSERT_EQ(got.lists.size(), 1u);
    EXPECT_EQ(got.lists[0].Count(), 18u) << "'all' on hands over every row's filter";

    // The group applied to sales: only the rows switched on pass.
    FramesUntil([&] { return !manager->GetWindow<ClothesFilterWindow>(); });
    w = OpenAndSettle<ClothesFilterWindow>(std::make_shared<ClothesFilterPara>(
        [&](FilterGroup<PaymentExchangeDressUpData> g, int) { got = std::move(g); }));
    // The rows belong to the new window, so they are asked for again. The filters in one list are
    // alternatives: item 8, of cat 2, passes by this row and item 61, for every cat, by the last
    // one.
    w->CheckBoxList()[1].toggle->SetIsOn(true);    // クロ
    w->CheckBoxList().back().toggle->SetIsOn(true);  // その他
    w->OnOk();
    EXPECT_TRUE(got.IsMatch(*Sale(8, 120, 3, 1)));
    EXPECT_TRUE(got.IsMatch(*Sale(61, 120, 3, 1)));
    // Item 1 belongs to cat 1, whose row was left off, so neither of the two filters lets it
    // through.
    EXPECT_FALSE(got.IsMatch(*Sale(1, 120, 3, 1)));
}

}  // namespace
