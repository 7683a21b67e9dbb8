// Binding of the event, present, ranking and cat records from answers as the server
// sends them, and the kind rules of the event codes.
#include "engine/text/Localization.h"
#include "game/data/requests/RankingSetEventData.h"
#include "game/data/store/DataTableUtil.h"
#include "game/island/CatData.h"
#include "game/meta/EventInfoData.h"
#include "game/meta/PresentListData.h"
#include "game/meta/PresentReceiveData.h"

#include <gtest/gtest.h>

namespace {

// Parses JSON text into records and checks both the bound fields and the accessors that turn raw
// codes into enums. A single object goes through ParseFromText and an array through
// ParseListFromText; either result is asserted before it is dereferenced. Optional parts such as
// next_stage and my are held so that their absence can be tested. The tests have no fixture, but
// the localisation table is global, so the present test resets it before and after use.
TEST(EventRecordsTest, EventInfoBindsItsStageAndRewardSheets) {
    auto e = DataTableUtil::ParseFromText<EventInfoData>(R"({
        "id": 100, "type": 20, "name": "春のイベント", "rule": "ルール",
        "from_date": "2019-05-01 12:00:00", "to_date": "2019-05-08 12:00:00",
        "info_start": "2019-04-28 12:00:00", "info_end": "2019-05-10 12:00:00",
        "cost": 300, "banner": "event_100", "banner_path": "/img/event_100.png",
        "is_clear": false,
        "next_stage": {"category": 3, "event_id": 100, "stage_id": 2, "tareget_score": 0},
        "current_reward_point": 5,
        "reward": [
          {"is_next_reward": true, "before_reward_point": 0, "next_reward_point": 10, "ui_type": 1,
           "next_reward_obj": [{"event_id": 3, "reward_id": 1, "reward_number": 1,
                                "obj_kind": 120, "obj_id": 2, "obj_value": 10}]},
          {"is_next_reward": false, "before_reward_point": 10, "next_reward_point": 20, "ui_type": 0,
           "next_reward_obj": []}
        ],
        "target_object_id": 7, "total_point_all_user": 123456})");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->id, 100);
    EXPECT_EQ(e->info_end, "2019-05-10 12:00:00");
    EXPECT_EQ(e->banner_path, "/img/event_100.png");
    // Asserted rather than expected, since the lines below dereference the stage.
    ASSERT_TRUE(e->next_stage);
    EXPECT_EQ(e->next_stage->category, 3);
    EXPECT_EQ(e->next_stage->stage_id, 2);
    EXPECT_EQ(e->current_reward_point, 5);
    ASSERT_EQ(e->reward.size(), 2u);
    EXPECT_TRUE(e->reward[0].is_next_reward);
    // The sheet's ui_type picks its look: 1 gives Difficult here, and 0 gives Easy on the second
    // sheet.
    EXPECT_EQ(e->reward[0].UIType(), EventRewardSheetType::Difficult);
    ASSERT_EQ(e->reward[0].next_reward_obj.size(), 1u);
    const NextRewardObj& o = e->reward[0].next_reward_obj[0];
    // The reward's own event_id is 3 while the event around it has id 100, so this fails if the
    // outer value is bound to the nested object.
    EXPECT_EQ(o.event_id, 3);
    EXPECT_EQ(o.obj_kind, 120);
    EXPECT_EQ(o.obj_id, 2);
    EXPECT_EQ(o.obj_value, 10);
    EXPECT_EQ(e->reward[1].before_reward_point, 10);
    EXPECT_EQ(e->reward[1].UIType(), EventRewardSheetType::Easy);
    EXPECT_EQ(e->target_object_id, 7);
    EXPECT_EQ(e->total_point_all_user, 123456);

    // Every stage cleared: the server leaves next_stage out (or null) and it stays missing.
    auto done = DataTableUtil::ParseFromText<EventInfoData>(R"({"id": 1, "is_clear": true, "next_stage": null})");
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->is_clear);
    EXPECT_FALSE(done->next_stage);
}

// Each block of ten codes is one kind: 10 to 19 big, 20 onwards small, 30 onwards middle. The
// units pick a sub-kind only within the matching kind, so 30 gives RankingMax as a middle event
// and None as a small one. Codes outside the blocks, such as 9 and 40, have no kind.
TEST(EventRecordsTest, EventCodesGiveKindAndSubKind) {
    using LumoraProject::EventType;
    struct Case {
        int type;
        EventType kind;
        SmallEventType small;
        MiddleEventType middle;
    };
    // The negative rows guard the arithmetic: C++ division and remainder keep the sign, and
    // neither -10 nor -25 may end up with the kind of its positive twin.
    const Case cases[] = {
        {10, EventType::BigEvent, SmallEventType::None, MiddleEventType::None},
        {19, EventType::BigEvent, SmallEventType::None, MiddleEventType::None},
        {20, EventType::SmallEvent, SmallEventType::RankingPoint, MiddleEventType::None},
        {23, EventType::SmallEvent, SmallEventType::RankingScoreTotal, MiddleEventType::None},
        {24, EventType::SmallEvent, SmallEventType::None, MiddleEventType::None},
        {30, EventType::MiddleEvent, SmallEventType::None, MiddleEventType::RankingMax},
        {31, EventType::MiddleEvent, SmallEventType::None, MiddleEventType::RankingTotal},
        {0, EventType::None, SmallEventType::None, MiddleEventType::None},
        {9, EventType::None, SmallEventType::None, MiddleEventType::None},
        {40, EventType::None, SmallEventType::None, MiddleEventType::None},
        {-10, EventType::None, SmallEventType::None, MiddleEventType::None},
        {-25, EventType::None, SmallEventType::None, MiddleEventType::None},
    };
    for (const Case& c : cases) {
        EventInfoData e;
        e.type = c.type;
        EXPECT_EQ(e.evntType(), c.kind) << c.type;
        EXPECT_EQ(e.smallEventType(), c.small) << c.type;
        EXPECT_EQ(e.middleEventType(), c.middle) << c.type;
    }
}

// The second present leaves out most keys, such as its title and dates, and the list must still
// parse with both entries in the order sent.
TEST(EventRecordsTest, PresentsBindAndCommentsAreLocalised) {
    auto list = DataTableUtil::ParseListFromText<PresentListData>(R"([
        {"id": 708, "kind": 1, "type": 3, "expired_flag": 0, "from_user_id": 1, "user_id": 65,
         "from_user_canbatch_id": 4, "from_user_sns_url": "", "status": 0,
         "obj": {"obj_kind": 110, "obj_id": 1, "obj_value": 5},
         "title": "t", "comment": "ログインボーナス\n", "from_date": "2019-05-01 00:00:00",
         "to_date": "2019-05-31 00:00:00", "insert_date": "2019-05-01 00:00:00", "update_date": null},
        {"id": 709, "kind": 101, "obj": {"obj_kind": 101, "obj_id": 0, "obj_value": 1}, "comment": "未訳のお知らせ"}])");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    const PresentListData& p = *(*list)[0];
    EXPECT_EQ(p.id, 708);
    EXPECT_EQ(p.expired_flag, 0);
    EXPECT_EQ(p.from_user_canbatch_id, 4);
    // Kind() reads the obj_kind of the attached object, 110 here, and not the present's own kind,
    // which is 1.
    EXPECT_EQ(p.obj.Kind(), ObjKind::KIND_COIN);
    EXPECT_EQ(p.obj.obj_value, 5);
    EXPECT_EQ(p.to_date, "2019-05-31 00:00:00");
    // A JSON null in a text field reads as an empty string, so it does not make the parse fail.
    EXPECT_EQ(p.update_date, "");

    // The comment is a key of the terms table (blanks and line breaks dropped); one
    // without an entry reads as sent.
    engine::text::Localization::Reset();
    ASSERT_TRUE(engine::text::Localization::LoadTable(
        "ja", R"({"language":"ja","name":"日本語","texts":{},"terms":{"ログインボーナス":"ログインボーナスです"}})"));
    // The bound field keeps its line break; only Comment() drops it to form the key. The presents
    // were parsed before this table was loaded, so the translation is looked up when it is asked
    // for.
    EXPECT_EQ(p.comment, "ログインボーナス\n");
    EXPECT_EQ(p.Comment(), "ログインボーナスです");
    EXPECT_EQ((*list)[1]->Comment(), "未訳のお知らせ");
    // The table is global, so it is cleared again to keep this term out of later tests.
    engine::text::Localization::Reset();

    // The receive answer has one result per present, so one may fail while another in the same
    // answer succeeds.
    auto received = DataTableUtil::ParseListFromText<PresentReceiveData>(
        R"([{"kind": 1, "id": 708, "result": true}, {"kind": 4, "id": 709, "result": false}])");
    ASSERT_TRUE(received);
    ASSERT_EQ(received->size(), 2u);
    EXPECT_TRUE((*received)[0]->result);
    EXPECT_EQ((*received)[1]->kind, 4);
    EXPECT_FALSE((*received)[1]->result);
}

// The user's own row is sent apart from the list, even when the list already contains it: user 65
// is second in all and again in my.
TEST(EventRecordsTest, RankingBindsRowsAndTheUsersOwnRow) {
    auto r = DataTableUtil::ParseFromText<RankingSetEventData>(R"({
        "count": 2,
        "all": [
          {"rank": 1, "user_id": 12, "crypted_user_id": "Xy12", "name": "たま", "score": 900, "canbatch_id": 3, "sns_url": ""},
          {"rank": 2, "user_id": 65, "crypted_user_id": "Ab65", "name": "あなた", "score": 800, "canbatch_id": 0, "sns_url": "http://127.0.0.1/p.png"}
        ],
        "my": {"rank": 2, "user_id": 65, "crypted_user_id": "Ab65", "name": "あなた", "score": 800, "canbatch_id": 0, "sns_url": ""}})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->count, 2);
    ASSERT_EQ(r->all.size(), 2u);
    EXPECT_EQ(r->all[0].crypted_user_id, "Xy12");
    EXPECT_EQ(r->all[0].canbatch_id, 3);
    EXPECT_EQ(r->all[1].sns_url, "http://127.0.0.1/p.png");
    ASSERT_TRUE(r->my);
    // Compares the two copies of the row by user id. They are bound separately, and their sns_url
    // values differ in this answer.
    EXPECT_EQ(r->my->user_id, r->all[1].user_id);
    EXPECT_EQ(r->my->rank, 2);

    // A user without a rank has no my key, which must leave the pointer null and not yield an
    // empty row.
    auto noRow = DataTableUtil::ParseFromText<RankingSetEventData>(R"({"count": 0, "all": []})");
    ASSERT_TRUE(noRow);
    EXPECT_TRUE(noRow->all.empty());
    EXPECT_FALSE(noRow->my);
}

// The method code maps to the way of getting the cat: 2 is STORE and 1 is MISSION. The second cat
// has no profile and must still bind.
TEST(EventRecordsTest, CatDataKeepsTheWayOfGetting) {
    auto cats = DataTableUtil::ParseListFromText<CatData>(
        R"([{"id": 1, "name": "たま", "method": 2, "profile": "よく寝る"}, {"id": 2, "name": "みけ", "method": 1}])");
    ASSERT_TRUE(cats);
    ASSERT_EQ(cats->size(), 2u);
    EXPECT_EQ((*cats)[0]->Method(), GetWays::STORE);
    EXPECT_EQ((*cats)[0]->profile, "よく寝る");
    EXPECT_EQ((*cats)[1]->Method(), GetWays::MISSION);
}

}  // namespace
