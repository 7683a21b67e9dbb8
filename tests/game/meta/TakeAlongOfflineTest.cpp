// Taking a cat along offline, where the stored records stand in for the server: a treat
// given through the stage window's list is kept, paid and announced, the next start
// carries the cat and uses the treat up; a lock is paid at each start and ends when it
// cannot be; unlocking works from the list; and records that cannot be written are
// reported, never announced as a treat.
#include "game/data/master/MasterCharacter.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/ui/TextAndPictWindow.h"
#include "game/meta/MapStageWindiow.h"
#include "game/meta/MapTakeCatListWindow.h"
#include "game/meta/MapTakeCatWindow.h"
#include "game/meta/MapTakeCatWindowParam.h"
#include "game/meta/TaskFixture.h"

#include <gtest/gtest.h>

namespace {

using LumoraProject::CatSnackStatus;

class TakeAlongOfflineTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        ASSERT_TRUE(dm->IsUseLocalData());
        cost = MapTakeCatWindow::LockCost();
        ASSERT_GT(cost, 0);
        DataManager::List<MasterCharacter> masters;
        for (int id : {5, 6}) {
            auto m = std::make_shared<MasterCharacter>();
            m->id = id;
            m->name = "ねこ" + std::to_string(id);
            masters.push_back(m);
        }
        dm->SetDataList<MasterCharacter>(masters);
        dm->SetDataList<CharacterList>({Cat(5), Cat(6), Cat(7, 2)});
    }
    static std::shared_ptr<StageList> Stage(int stage) {
        auto s = std::make_shared<StageList>();
        s->category = 1;
        s->stage_id = stage;
        return s;
    }
    std::shared_ptr<CharacterList> Stored(int id) const {
        return dm->GetDataFromList<CharacterList>([id](const CharacterList& c) { return c.master_id == id; });
    }
    MapStageWindiow* OpenStage(int stage = 5) {
        auto* w = ui->Open<MapStageWindiow>(
            std::make_shared<ToStageWindowPara>(Stage(stage), ToStageWindowPara::From::Map, false));
        EXPECT_TRUE(w && Settled());
        return w;
    }
    // The stage window's take-cat button, then the row of the cat: its treat window.
    MapTakeCatWindow* OpenTreatFromList(MapStageWindiow* stage, int catID) {
        Click(stage->imageTakeCat->transform()->parent()->gameObject()->GetComponent<engine::Button>());
        auto* list = Newest<MapTakeCatListWindow>();
        if (!list) return nullptr;
        for (engine::Transform* t : list->context->children())
            if (auto* row = t->gameObject()->GetComponent<TakeCatListIcon>();
                row && !row->IsPendingDestroy() && row->_CatListItem->Data->master_id == catID)
                row->_Button->onClick.Invoke();
        return Newest<MapTakeCatWindow>();
    }
    MapTakeCatWindow* OpenTreat(int catID) {
        auto para = std::make_shared<MapTakeCatWindowParam>();
        para->chara = dm->GetDataFromList<MasterCharacter>([catID](const MasterCharacter& m) { return m.id == catID; });
        if (!para->chara) {
            para->chara = std::make_shared<MasterCharacter>();
            para->chara->id = catID;
        }
        auto* w = ui->Open<MapTakeCatWindow>(para);
        EXPECT_TRUE(w && Settled());
        return w;
    }
    // GO on the stage window; the cat id the puzzle starts with (-1 for none).
    int Start(MapStageWindiow* w) {
        SceneSwitch::Instance()->nextSceneID = SceneSwitch::SceneID::Map;
        w->OnClick_GO();
        EXPECT_TRUE(
            FramesUntil([] { return SceneSwitch::Instance()->nextSceneID == SceneSwitch::SceneID::Puzzle; }, 120));
        EXPECT_TRUE(Settled());
        return dm->MapToPuzzleData->GetCatID();
    }
    int cost = 0;
};

TEST_F(TakeAlongOfflineTest, ATreatIsKeptPaidAndAnnouncedAndTheNextStartCarriesTheCatOnce) {
    user->coin = 100;
    user->free_coin = 20;
    user->paid_coin = 80;
    MapStageWindiow* stage = OpenStage();
    ASSERT_TRUE(stage);
    const auto blank = stage->imageTakeCat->sprite;
    MapTakeCatWindow* treat = OpenTreatFromList(stage, 6);
    ASSERT_TRUE(treat);
    ASSERT_EQ(treat->chara->id, 6);
    ASSERT_TRUE(treat->buttonCoin->interactable);

    treat->OnClickBuy();
    auto* notice = Newest<TextWindow>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title->text, "おやつをあげる");
    EXPECT_EQ(notice->text->text, "おやつをあげました 次にパズルを遊ぶ時に ついてくるよ");
    auto cat = Stored(6);
    EXPECT_TRUE(cat->is_set);
    EXPECT_EQ(cat->TakeStatus(), CatSnackStatus::ONLY_ONCE);
    EXPECT_FALSE(Stored(5)->is_set);
    // Free coins go first, as on the server.
    auto paid = dm->GetData<UserInfo>();
    EXPECT_EQ(paid->coin, 100 - cost);
    EXPECT_EQ(paid->free_coin, std::max(0, 20 - cost));
    EXPECT_EQ(paid->paid_coin, 80 - std::max(0, cost - 20));
    // The stage window shows the cat coming along.
    EXPECT_NE(stage->imageTakeCat->sprite, blank);
    EXPECT_TRUE(stage->imagePlus->activeSelf());
    TaskFixture::SaveShot("take_cat_offline_treat");

    // After the notice only the stage window stays: the treat window and the list are gone.
    notice->OnClick_OK();
    ASSERT_TRUE(FramesUntil([&] {
        for (WindowBase* w : ui->NowOpenWindows())
            if (w->WindowName() != "MapStageWindiow" && w->WindowName() != "MapMainWindow") return false;
        return true;
    }));
    ASSERT_TRUE(Settled());
    TaskFixture::SaveShot("take_cat_offline_stage");

    EXPECT_EQ(Start(stage), 6);
    ASSERT_TRUE(dm->MapToPuzzleData->PuzzleStartData->chara);
    EXPECT_EQ(dm->MapToPuzzleData->PuzzleStartData->chara->level, cat->level);
    // The treat lasts one play: the next start goes alone.
    EXPECT_FALSE(Stored(6)->is_set);
    EXPECT_EQ(Stored(6)->TakeStatus(), CatSnackStatus::NONE);
    EXPECT_EQ(Start(OpenStage()), -1);
}

TEST_F(TakeAlongOfflineTest, ALockIsPaidAtEachStartAndEndsWhenItCannotBe) {
    // A treat for one cat first: the lock of another takes its place.
    MapTakeCatWindow::TakeCatToPuzzleLocally(5, CatSnackStatus::ONLY_ONCE, nullptr);
    ASSERT_TRUE(Stored(5)->is_set);
    user = dm->GetData<UserInfo>();
    user->coin = 2 * cost + 1;
    MapTakeCatWindow* w = OpenTreat(6);
    ASSERT_TRUE(w);
    w->OpenLockBuyConfirm();
    auto* confirm = Newest<TextWindow>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title->text, "ロック確認");
    confirm->OnClick_OK();
    auto* done = Newest<TextAndPictWindow>();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->Title->text, "ロック完了");
    EXPECT_EQ(Stored(6)->TakeStatus(), CatSnackStatus::IN_ROCK);
    EXPECT_TRUE(Stored(6)->is_set);
    EXPECT_FALSE(Stored(5)->is_set);
    EXPECT_EQ(Stored(5)->TakeStatus(), CatSnackStatus::NONE);
    // Locking costs nothing now; each play does.
    EXPECT_EQ(dm->GetData<UserInfo>()->coin, 2 * cost + 1);
    done->OnClick_OK();
    ASSERT_TRUE(Settled());

    struct Step {
        int coinsAfter;
        CatSnackStatus after;
    } steps[] = {{cost + 1, CatSnackStatus::IN_ROCK}, {1, CatSnackStatus::IN_ROCK}};
    for (const auto& s : steps) {
        EXPECT_EQ(Start(OpenStage()), 6);
        EXPECT_EQ(dm->GetData<UserInfo>()->coin, s.coinsAfter);
        EXPECT_EQ(Stored(6)->TakeStatus(), s.after);
    }
    // One coin left: the stage window ends the lock it cannot pay for.
    MapStageWindiow* stage = OpenStage();
    EXPECT_EQ(Stored(6)->TakeStatus(), CatSnackStatus::NONE);
    EXPECT_FALSE(Stored(6)->is_set);
    EXPECT_FALSE(stage->imageLock->activeSelf());
    EXPECT_EQ(Start(stage), -1);
    EXPECT_EQ(dm->GetData<UserInfo>()->coin, 1);

    // Had the lock still stood at the start, the cat would come along this once, unpaid.
    MapTakeCatWindow::TakeCatToPuzzleLocally(6, CatSnackStatus::IN_ROCK, nullptr);
    EXPECT_EQ(MapTakeCatWindow::TakeCatIntoPuzzleLocally()->master_id, 6);
    EXPECT_FALSE(Stored(6)->is_set);
    EXPECT_EQ(dm->GetData<UserInfo>()->coin, 1);
}

TEST_F(TakeAlongOfflineTest, UnlockingFromTheListFreesTheRow) {
    MapTakeCatWindow::TakeCatToPuzzleLocally(6, CatSnackStatus::IN_ROCK, nullptr);
    auto* list = ui->Open<MapTakeCatListWindow>();
    ASSERT_TRUE(list && Settled());
    TakeCatListIcon* row = nullptr;
    for (engine::Transform* t : list->context->children())
        if (auto* r = t->gameObject()->GetComponent<TakeCatListIcon>(); r && r->_CatListItem->Data->master_id == 6) row = r;
    ASSERT_TRUE(row);
    ASSERT_EQ(row->_Level->text, "ロック");
    row->_Button->onClick.Invoke();
    auto* ask = Newest<TextAndPictWindow>();
    ASSERT_TRUE(ask);
    ask->OnClick_OK();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Stored(6)->TakeStatus(), CatSnackStatus::NONE);
    EXPECT_FALSE(Stored(6)->is_set);
    // The rows were built again from the new list: none is labelled.
    for (engine::Transform* t : list->context->children()) {
        auto* r = t->gameObject()->GetComponent<TakeCatListIcon>();
        if (r && !r->IsPendingDestroy()) {
            EXPECT_FALSE(r->_Level->transform()->parent()->gameObject()->activeSelf());
        }
    }
}

// A treat that could not be kept says so and leaves the window open; a cat that is not at
// home, or a treat that cannot be paid, is refused as the server refuses it, without a notice.
TEST_F(TakeAlongOfflineTest, ATreatThatCannotBeKeptIsReportedNeverAnnounced) {
    struct Case {
        const char* what;
        int catID;
        bool dropCats;
        bool reported;
    } cases[] = {{"no cat list", 6, true, true}, {"a cat not owned", 9, false, true}, {"a cat away", 7, false, false}};
    for (const auto& c : cases) {
        dm->SetDataList<CharacterList>({Cat(5), Cat(6), Cat(7, 2)});
        if (c.dropCats) dm->DeleteList<CharacterList>();
        user = dm->GetData<UserInfo>();
        user->coin = 100;
        MapTakeCatWindow* w = OpenTreat(c.catID);
        ASSERT_TRUE(w) << c.what;
        w->OnClickBuy();
        ASSERT_TRUE(Settled()) << c.what;
        std::vector<std::string> expected = {"MapTakeCatWindow"};
        if (c.reported) {
            auto* error = Newest<TextWindow>();
            ASSERT_TRUE(error) << c.what;
            EXPECT_EQ(error->text->text, "データを保存できませんでした") << c.what;
            expected.push_back("TextWindow");
        }
        EXPECT_EQ(OpenNames(), expected) << c.what;
        EXPECT_EQ(dm->GetData<UserInfo>()->coin, 100) << c.what;
        if (!c.dropCats) {
            EXPECT_FALSE(Stored(c.catID) && Stored(c.catID)->is_set) << c.what;
        }
        if (c.reported) {
            Newest<TextWindow>()->OnClick_OK();
            ASSERT_TRUE(Settled()) << c.what;
            // Nothing is left waiting: a second tap is answered again.
            w->OnClickBuy();
            ASSERT_TRUE(Newest<TextWindow>()) << c.what;
            Newest<TextWindow>()->OnClick_OK();
        }
        ASSERT_TRUE(Settled()) << c.what;
        w->CloseWindow();
        ASSERT_TRUE(FramesUntil([&] { return ui->NowOpenWindows().empty(); })) << c.what;
    }
    // A treat nobody can pay for is refused, and no coin count goes below nothing.
    dm->GetData<UserInfo>()->coin = cost - 1;
    std::vector<std::pair<bool, bool>> answers;
    MapTakeCatWindow::TakeCatToPuzzleLocally(6, CatSnackStatus::ONLY_ONCE,
                                             [&](bool accepted, bool isError) { answers.emplace_back(accepted, isError); });
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_EQ(dm->GetData<UserInfo>()->coin, cost - 1);
    EXPECT_FALSE(Stored(6)->is_set);
}

}  // namespace
