// Taking a cat along against the fake server: a treat and a lock send character_puzzle
// with their status and close the windows after their notice; unlocking from the list
// sends NONE and the row turns free once the new cat list is stored.
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/data/master/MasterCharacter.h"
#include "game/framework/ui/TextAndPictWindow.h"
#include "game/framework/ui/TextWindow.h"
#include "game/island/CharacterList.h"
#include "game/meta/MapTakeCatListWindow.h"
#include "game/meta/MapTakeCatWindow.h"
#include "game/meta/MapUIManager.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Drives the take-along windows against the fake server, starting from a freshly signed-up player.
// SetUp has to load the user, the master tables and the cat list before the Map scene is built,
// because the windows read them from the shared DataManager. The tests then press buttons or send
// a request, step until the answer has come and the windows are still, and compare both the
// parameters sent and the cat status stored afterwards.
class TakeAlongServerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        SignUpAndLoadUser();
        ASSERT_TRUE(DM()->LoadMasterData());
        bool done = false;
        // done is set even when no list came, so the wait below ends on either answer; it is
        // captured by reference and must outlive the request.
        Connections().GetUserCharacter([&](std::shared_ptr<DataManager::List<CharacterList>> cats, bool) {
            if (cats) DM()->SetDataList<CharacterList>(*cats);
            done = true;
        });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        // The new player's cat is at home; the list offers it once it may be chosen.
        (*DM()->GetDataList<CharacterList>())[0]->is_choise = true;
        (*DM()->GetDataList<CharacterList>())[0]->is_set = false;
        auto scene = engine::Resources::Load<engine::Prefab>("Scenes/Map");
        ASSERT_NE(scene, nullptr);
        engine::Instantiate(*scene);
        Frames(3);  // the island's driver fills the window cache
        ui = MapUIManager::Instance();
        ASSERT_NE(ui, nullptr);
    }
    template <class T>
    T* Newest() {
        T* found = nullptr;
        // The newest of the class: the heads-up display may open beside the windows.
        RunUntil([&] {
            found = nullptr;
            // found is cleared on each pass, so a window that left the open list between two
            // passes is not returned.
            for (WindowBase* w : ui->NowOpenWindows())
                if (auto* t = dynamic_cast<T*>(w)) found = t;
            return found && !found->isInAni();
        });
        return found;
    }
    // Goes the player's way: opens the list, taps its first row and waits for the treat window. It
    // uses EXPECT with an early null return because gtest's ASSERT macros cannot return from a
    // function that gives back a value.
    MapTakeCatWindow* OpenTreat() {
        auto* list = ui->Open<MapTakeCatListWindow>();
        EXPECT_TRUE(list);
        if (!list) return nullptr;
        EXPECT_TRUE(Settle());
        auto* row = list->context->children().empty()
                        ? nullptr
                        : list->context->children()[0]->gameObject()->GetComponent<TakeCatListIcon>();
        EXPECT_TRUE(row);
        if (!row) return nullptr;
        row->_Button->onClick.Invoke();
        return Newest<MapTakeCatWindow>();
    }
    // Looks the list up on each call instead of keeping the cat, so it reads whichever list is
    // stored after the request. The list must hold at least one cat.
    static LumoraProject::CatSnackStatus Status() { return (*DM()->GetDataList<CharacterList>())[0]->TakeStatus(); }
    MapUIManager* ui = nullptr;
};

TEST_F(TakeAlongServerTest, ATreatTakesTheCatAlongAndClosesTheWindowsAfterItsNotice) {
    MapTakeCatWindow* w = OpenTreat();
    ASSERT_TRUE(w);
    const int coins = User()->coin;
    w->OnClickBuy();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LastParams("character_puzzle"), (nlohmann::json{{"chara_id", 1}, {"status", 1}}));
    EXPECT_EQ(Status(), LumoraProject::CatSnackStatus::ONLY_ONCE);
    // The treat is charged at LockCost too, so one price serves both buttons.
    EXPECT_EQ(User()->coin, coins - MapTakeCatWindow::LockCost());
    auto* notice = Newest<TextWindow>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text->text, "おやつをあげました 次にパズルを遊ぶ時に ついてくるよ");
    notice->OnClick_OK();
    // The main window may stay open; any other window still listed keeps the wait going.
    ASSERT_TRUE(RunUntil([&] {
        for (WindowBase* open : ui->NowOpenWindows())
            if (open->WindowName() != "MapMainWindow") return false;
        return true;
    }));
}

TEST_F(TakeAlongServerTest, ALockIsSentOnlyAfterItsConfirmation) {
    MapTakeCatWindow* w = OpenTreat();
    ASSERT_TRUE(w);
    w->OpenLockBuyConfirm();
    auto* confirm = Newest<TextWindow>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title->text, "ロック確認");
    // At this point the confirmation is open but unanswered, so a request here would mean the lock
    // skipped it.
    EXPECT_FALSE(Sent("character_puzzle"));
    confirm->OnClick_OK();
    ASSERT_TRUE(RunUntil([] { return Sent("character_puzzle"); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LastParams("character_puzzle")["status"], 11);
    EXPECT_EQ(Status(), LumoraProject::CatSnackStatus::IN_ROCK);
    auto* done = Newest<TextAndPictWindow>();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->Title->text, "ロック完了");
}

TEST_F(TakeAlongServerTest, UnlockingFromTheListSendsNoneAndTheRowTurnsFree) {
    bool locked = false;
    // Locks cat 1 directly, without the windows. The callback ignores both flags, so locked means
    // no more than that the answer has come; the row's label below shows that the lock took hold.
    Connections().RequestTakeCatToPuzzle(1, [&](bool, bool) { locked = true; }, LumoraProject::CatSnackStatus::IN_ROCK);
    ASSERT_TRUE(RunUntil([&] { return locked; }));
    ASSERT_TRUE(Settle());
    (*DM()->GetDataList<CharacterList>())[0]->is_choise = true;
    auto* list = ui->Open<MapTakeCatListWindow>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(Settle());
    auto* row = list->context->children()[0]->gameObject()->GetComponent<TakeCatListIcon>();
    ASSERT_EQ(row->_Level->text, "ロック");
    row->_Button->onClick.Invoke();
    auto* ask = Newest<TextAndPictWindow>();
    ASSERT_TRUE(ask);
    ask->OnClick_OK();
    // The lock above already sent character_puzzle, so Sent alone would be true at once. Waiting
    // for status 0 tells the unlock from that earlier request.
    ASSERT_TRUE(RunUntil([] { return Sent("character_puzzle") && LastParams("character_puzzle")["status"] == 0; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status(), LumoraProject::CatSnackStatus::NONE);
}

}  // namespace
