// The map clock's times from the stored cats and the server clock.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/net/ServerTime.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterList.h"
#include "game/island/MapTimeManager.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

namespace {

using DateTime = MapTimeManager::DateTime;

// The tests store a server time and a cat list in the DataManager, create a clock, call Init or
// Update_AllTimeData, and read the resulting times and flags. The data has to be stored before the
// call, since the clock derives its values during it. No frames run and no server answers, so
// nothing changes between a call and its checks. One test covers how the times are chosen, the
// other what a recomputation resets and what an empty list leaves alone.
class MapTimeManagerTest : public HeadlessTest {
protected:
    static DataManager* DM() { return DataManager::Instance(); }
    // The parse result is dereferenced without a check, so the text must be a valid date.
    static DateTime At(const char* text) { return *ServerTime::ParseServerDate(text); }
    // The server clock at 12:00, its schedule changing at next (none: nullTime).
    static void Clock(const char* next) {
        auto nextTime = next ? At(next) : ServerTime::nullTime;
        DM()->SetData<ServerTime>(std::make_shared<ServerTime>(At("2019-05-01 12:00:00"), nextTime));
    }
    // The rows below show the roles of the fields: release_end counts for a cat with status 2 but
    // not 3, while appear_end counts whatever the status.
    static std::shared_ptr<CharacterList> Cat(int id, int status, std::string release_end, std::string appear_end) {
        auto c = std::make_shared<CharacterList>();
        c->master_id = id;
        c->status = status;
        c->release_end = std::move(release_end);
        c->appear_end = std::move(appear_end);
        return c;
    }
    static MapTimeManager* NewClock() {
        return engine::GameObject::Create("Map Camera")->AddComponent<MapTimeManager>();
    }
};

TEST_F(MapTimeManagerTest, TheTimesAreTheEarliestDueMomentsOfTheCats) {
    struct Row {
        const char* name;
        const char* scheduleChange;
        DataManager::List<CharacterList> cats;
        const char* nextReturn;  // null: none
        // True when the return time already lies behind the clock's 12:00, as 11:59 does and 13:00
        // does not.
        bool isReturn;
        // The earlier of the schedule change and the cats' appear_end times; null stands for none.
        const char* nextUpdate;
        bool isUpdate;
    };
    // In the first row 13:00 beats 15:00, and 12:30 is ignored because that cat has status 3. In
    // the third row 14:00 beats both 18:00 and the schedule change at midnight. In the last row
    // empty and unreadable texts simply give no time.
    const std::vector<Row> rows = {
        {"the earliest adventure; a far cat's release time does not count",
         "2019-05-02 00:00:00",
         {Cat(1, 2, "2019-05-01 15:00:00", ""), Cat(2, 2, "2019-05-01 13:00:00", ""), Cat(3, 3, "2019-05-01 12:30:00", "")},
         "2019-05-01 13:00:00", false, "2019-05-02 00:00:00", false},
        {"an adventure already over is due",
         "2019-05-02 00:00:00",
         {Cat(1, 2, "2019-05-01 11:59:00", "")},
         "2019-05-01 11:59:00", true, "2019-05-02 00:00:00", false},
        {"an appearance before the schedule change, whatever the cat's status",
         "2019-05-02 00:00:00",
         {Cat(1, 1, "", "2019-05-01 18:00:00"), Cat(2, 3, "", "2019-05-01 14:00:00")},
         nullptr, false, "2019-05-01 14:00:00", false},
        {"an appearance in the past is due",
         "2019-05-02 00:00:00",
         {Cat(1, 3, "", "2019-05-01 10:00:00")},
         nullptr, false, "2019-05-01 10:00:00", true},
        {"a clock without a schedule change names no time", nullptr,
         {Cat(1, 1, "", ""), Cat(2, 2, "bad text", "")},
         nullptr, false, nullptr, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Clock(row.scheduleChange);
        DM()->SetDataList<CharacterList>(row.cats);
        MapTimeManager* clock = NewClock();
        clock->Init();
        EXPECT_EQ(MapTimeManager::Instance.get(), clock);
        EXPECT_TRUE(clock->isBusy);  // until the opening chain or a recomputation releases it
        EXPECT_EQ(clock->NextReturnTime, row.nextReturn ? At(row.nextReturn) : MapTimeManager::nullTime);
        EXPECT_EQ(clock->isReturn, row.isReturn);
        EXPECT_EQ(clock->NextUpdateTime, row.nextUpdate ? At(row.nextUpdate) : MapTimeManager::nullTime);
        EXPECT_EQ(clock->isUpdate, row.isUpdate);
        // Destruction has to be immediate, because the check below and the next row's clock both
        // need Instance to be empty by then.
        engine::Object::DestroyImmediate(clock->gameObject());
        EXPECT_FALSE(MapTimeManager::Instance);
    }
}

TEST_F(MapTimeManagerTest, RecomputingClearsTheFlagsAndReleasesTheClockOnlyWithCats) {
    Clock("2019-05-02 00:00:00");
    // The clock is created while no cats are stored, and the same component is initialised again
    // once there is one.
    MapTimeManager* clock = NewClock();
    {
        // No cats: the clock does not take over.
        engine::LogCapture log;
        clock->Init();
        EXPECT_TRUE(log.Contains("No Chara Date!!"));
        EXPECT_FALSE(MapTimeManager::Instance);
    }
    DM()->SetDataList<CharacterList>({Cat(1, 2, "2019-05-01 12:10:00", "")});
    clock->Init();
    // These values are planted by hand. The return at 12:10 and the schedule change at midnight
    // are both still ahead of 12:00, so a correct recomputation has to turn both flags off.
    clock->isReturn = true;
    clock->isUpdate = true;
    clock->countFail = 3;
    clock->Update_AllTimeData();
    EXPECT_FALSE(clock->isBusy);
    EXPECT_FALSE(clock->isReturn);
    EXPECT_FALSE(clock->isUpdate);
    EXPECT_EQ(clock->countFail, 0);
    EXPECT_EQ(clock->NextReturnTime, At("2019-05-01 12:10:00"));

    // An empty list logs and leaves the clock busy with what it had.
    DM()->SetDataList<CharacterList>({});
    // A count other than 0 is needed to tell a kept value from a cleared one.
    clock->countFail = 2;
    engine::LogCapture log;
    clock->Update_AllTimeData();
    EXPECT_TRUE(log.Contains("No Chara Date!!"));
    // The previous recomputation left this false, so it is this call that sets it.
    EXPECT_TRUE(clock->isBusy);
    EXPECT_EQ(clock->countFail, 2);
    EXPECT_EQ(clock->NextReturnTime, At("2019-05-01 12:10:00"));
}

}  // namespace
