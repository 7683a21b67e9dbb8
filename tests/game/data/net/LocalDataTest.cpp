/*
 * Checks the local player data kept in engine::Prefs: that a value with nothing stored reads its
 * default, that a setter writes the expected key, and that the getter reads it back. Setters go
 * through LocalData and the raw key is then read through Prefs, so a renamed key or changed
 * encoding fails here even when getter and setter still agree. The advert tests add the settings
 * rows held by DataManager, whose view_span decides when an advert is offered again. The show logs
 * are id lists stored as JSON text. The tests count on starting with none of these keys stored.
 */
#include "game/data/net/LocalData.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/data/net/NewItemShowLog.h"
#include "game/data/net/TutorialLocalShowLog.h"
#include "game/data/master/MasterTaskAdvertisementSetting.h"
#include "game/data/store/DataManager.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using LocalDataTest = HeadlessTest;

// Each property: its key, what a fresh install reads, and a write that must land in
// that key with the stored value shown.
struct FlagCase {
    const char* key;
    std::function<bool()> get;
    std::function<void(bool)> set;
    // The loop first writes the opposite of this value, so the first write is a real change from
    // the default.
    bool fresh;
};

TEST_F(LocalDataTest, FlagsReadTheirDefaultsAndWriteTheirOwnKeys) {
    const std::vector<FlagCase> cases = {
        {"cat_localData_IsAgeConfirm", LocalData::IsAgeConfirm, LocalData::SetIsAgeConfirm, false},
        {"cat_localData_allTutorial", LocalData::IsDoAllTutorial, LocalData::SetIsDoAllTutorial, false},
        {"cat_localData_agreeTerms", LocalData::IsAgreeTerms, LocalData::SetIsAgreeTerms, false},
        // The game's target is Android, where animated characters start switched off.
        {"cat_localData_IsAniOffMode", LocalData::IsAniOffMode, LocalData::SetIsAniOffMode, true},
        {"cat_localData_IsAniOffMode_Puzzle", LocalData::IsAniOffMode_Puzzle, LocalData::SetIsAniOffMode_Puzzle, false},
        {"cat_localData_IsAnimeOffLocalDataSent", LocalData::IsAnimeOffLocalDataSend,
         LocalData::SetIsAnimeOffLocalDataSend, false},
        {"anioff", LocalData::IsNeedShowAniOffWindow, LocalData::SetIsNeedShowAniOffWindow, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.get(), c.fresh);
        // Reading a default must not store it, otherwise a later change of the default would not
        // reach players who had merely opened the game.
        EXPECT_FALSE(engine::Prefs::HasKey(c.key));
        c.set(!c.fresh);
        // The fallback of -1 tells a missing key from a stored 0, which matters for the flags that
        // start as true.
        EXPECT_EQ(engine::Prefs::GetInt(c.key, -1), c.fresh ? 0 : 1);
        EXPECT_EQ(c.get(), !c.fresh);
        engine::Prefs::SetInt(c.key, 7);  // any value but 0 reads as set
        EXPECT_TRUE(c.get());
    }
}

TEST_F(LocalDataTest, NumbersAndTheInvertedReplayFlag) {
    EXPECT_EQ(LocalData::ReviewStatus(), REVIEW_TYPE::NONE);
    LocalData::SetReviewStatus(REVIEW_TYPE::DENY);
    // The enum is stored as its number, so reordering REVIEW_TYPE would change the meaning of
    // values already saved on devices.
    EXPECT_EQ(engine::Prefs::GetInt("review"), 2);

    EXPECT_EQ(LocalData::InterruptedStoryID(), 0);
    LocalData::SetInterruptedStoryID(1203);
    EXPECT_EQ(engine::Prefs::GetInt("cat_localData_interruptedStoryID"), 1203);

    EXPECT_EQ(LocalData::ServerDateTimeDay(), 0);
    LocalData::SetServerDateTimeDay(31);
    EXPECT_EQ(engine::Prefs::GetInt("ServerDateTimeDay"), 31);

    // The key holds the opposite of the property: a missing key or 0 means the first replay is
    // still to come, and 1 means it has happened. Setting false therefore stores 1, and setting
    // true stores 0.
    EXPECT_TRUE(LocalData::isFirstTimeReplayStory());
    LocalData::SetisFirstTimeReplayStory(false);
    EXPECT_EQ(engine::Prefs::GetInt("cat_localData_FirstTimeReplayStory"), 1);
    EXPECT_FALSE(LocalData::isFirstTimeReplayStory());
    LocalData::SetisFirstTimeReplayStory(true);
    EXPECT_EQ(engine::Prefs::GetInt("cat_localData_FirstTimeReplayStory"), 0);

    EXPECT_FALSE(LocalData::IsUserCreated());
    // There is no flag of its own for this; a stored userId is what makes the user count as
    // created, and its content is not checked here.
    engine::Prefs::SetString("userId", "x");
    EXPECT_TRUE(LocalData::IsUserCreated());
}

TEST_F(LocalDataTest, AdvertNoticeCountStopsAtTwo) {
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        LocalData::SetCountAdvertisement(100);  // the value given is not used
        seen.push_back(LocalData::CountAdvertisement());
    }
    // Each call adds one to the stored count until it reaches 2, so three calls read 1, 2, 2
    // whatever argument they were given.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(engine::Prefs::GetInt("cat_localData_countAdvertisement"), 2);
}

TEST_F(LocalDataTest, AdvertCounterRunsUpToViewSpanAndStaysThere) {
    const std::string k1 = LocalData::AdvertisementCounterKey(1);
    EXPECT_EQ(k1, "ShowAdvertiseItemCount");
    EXPECT_EQ(LocalData::AdvertisementCounterKey(2), "cat_localData_ShowAdvertiseItem2ndCount");

    std::vector<int> seen;
    LocalData::ResetPuzzleCountForAdvertisement(1);  // the advert was watched
    // The reset stores 0 instead of deleting the key. The difference counts, because a missing
    // counter means the advert is offered at once.
    seen.push_back(engine::Prefs::GetInt(k1, -1));
    for (int i = 0; i < 4; ++i) {
        LocalData::AddPuzzleCountForAdvertisement(k1, 3);
        seen.push_back(engine::Prefs::GetInt(k1, -1));
    }
    // With a span of 3 the counter goes 0, 1, 2, 3 and the fourth call leaves it at 3.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 3}));

    // view_span lowered after the counter ran higher.
    engine::Prefs::SetInt(k1, 5);
    // A counter of 5 above a span of 3 is pulled down to 3, not left alone or raised to 6.
    LocalData::AddPuzzleCountForAdvertisement(k1, 3);
    EXPECT_EQ(engine::Prefs::GetInt(k1), 3);

    engine::LogCapture log;
    EXPECT_EQ(LocalData::AdvertisementCounterKey(3), "");
    LocalData::ResetPuzzleCountForAdvertisement(5);
    // One message comes from asking for the key of id 3, the other from resetting id 5; neither
    // has a counter.
    EXPECT_EQ(log.Count("Unknown Advertisement ID"), 2);
    // Without the advert settings no advert is offered.
    EXPECT_FALSE(LocalData::IsWatchAdvertisement(1));
    EXPECT_TRUE(log.Contains("MasterTaskAdvertisementSetting not Exist!"));
}

// Offered on a fresh install; watched, then offered again once view_span puzzles started.
TEST_F(LocalDataTest, AdvertOffersFollowTheSettingsRows) {
    auto row = [](int id, int span) {
        auto r = std::make_shared<MasterTaskAdvertisementSetting>();
        r->id = id;
        r->view_span = span;
        return r;
    };
    DataManager* dm = DataManager::Instance();
    dm->SetDataList<MasterTaskAdvertisementSetting>({row(1, 3), row(2, 1)});
    EXPECT_TRUE(LocalData::IsWatchAdvertisement(1));
    EXPECT_TRUE(LocalData::IsWatchAdvertisement(2));

    // From 0 the counter is looked at before each puzzle is counted, so the loop sees 0, 1, 2 and
    // 3. With a view_span of 3 only the last look offers the advert.
    LocalData::ResetPuzzleCountForAdvertisement(1);
    std::vector<bool> offered;
    for (int i = 0; i < 4; ++i) {
        offered.push_back(LocalData::IsWatchAdvertisement(1));
        LocalData::PuzzleCountForAdvertisement();
    }
    EXPECT_EQ(offered, (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(LocalData::IsWatchAdvertisement(2));  // its own counter, untouched

    LocalData::ResetPuzzleCountForAdvertisement(2);
    EXPECT_FALSE(LocalData::IsWatchAdvertisement(2));
    // Id 0 stands for no single advert: it makes both offers available again, unlike ids 1 and 2,
    // which start the wait for their own advert.
    LocalData::ResetPuzzleCountForAdvertisement(0);  // a new server day
    EXPECT_TRUE(LocalData::IsWatchAdvertisement(1));
    EXPECT_TRUE(LocalData::IsWatchAdvertisement(2));

    engine::LogCapture log;
    EXPECT_FALSE(LocalData::IsWatchAdvertisement(5));
    EXPECT_TRUE(log.Contains("MasterAdvertisementSettingData is null!"));
    // A row without a counter ends the pass: the rows after it are not counted.
    dm->SetDataList<MasterTaskAdvertisementSetting>({row(3, 2), row(1, 3)});
    LocalData::ResetPuzzleCountForAdvertisement(1);
    LocalData::PuzzleCountForAdvertisement();
    // Row 3 comes first and has no counter key, so row 1 is not reached and its counter stays at
    // the 0 just stored.
    EXPECT_EQ(engine::Prefs::GetInt("ShowAdvertiseItemCount"), 0);
    EXPECT_TRUE(log.Contains("Unknown Advertisement ID"));
}

TEST_F(LocalDataTest, ShowLogsKeepTheirIdsAsJsonUnderTheirKeys) {
    auto log = TutorialLocalShowLog::Load();
    EXPECT_TRUE(log->datas.empty());
    // The first call for an id returns true and saves at once; the second finds the id and returns
    // false, so 305 appears once in the stored text.
    EXPECT_TRUE(log->CheckAndDataSave(305));
    EXPECT_FALSE(log->CheckAndDataSave(305));
    EXPECT_EQ(engine::Prefs::GetString("TutorialLocalShowLog"), R"({"datas":[305]})");
    EXPECT_FALSE(TutorialLocalShowLog::Load()->IsFirst(305));

    auto items = NewItemShowLog::Load();
    items->Add(12);
    items->Add(12);  // no check for a repeat
    // Add changes only the list in memory; nothing reaches the key until Save is called.
    EXPECT_EQ(engine::Prefs::GetString("SAVE_NEW_ITEMS", "unsaved"), "unsaved");
    items->Save();
    auto again = NewItemShowLog::Load();
    EXPECT_EQ(again->datas, (std::vector<int>{12, 12}));
    EXPECT_FALSE(again->IsFirst(12));
    EXPECT_TRUE(again->IsFirst(13));
}

TEST_F(LocalDataTest, ShowLogTextOfAnotherFormLoadsEmpty) {
    // Loading is all or nothing: one element of the wrong type, as in [1,"2"], drops the good 1 as
    // well. A fraction and a number too large for a 32-bit int count as wrong too.
    for (const char* text : {"", "[1,2]", "not json", R"({"datas":3})", R"({"data":[1]})", R"({"datas":[1,"2"]})",
                             R"({"datas":[1.5]})", R"({"datas":[99999999999]})"}) {
        SCOPED_TRACE(text);
        engine::Prefs::SetString("SAVE_NEW_ITEMS", text);
        engine::Prefs::SetString("TutorialLocalShowLog", text);
        EXPECT_TRUE(NewItemShowLog::Load()->datas.empty());
        EXPECT_TRUE(TutorialLocalShowLog::Load()->datas.empty());
    }
}

}  // namespace
