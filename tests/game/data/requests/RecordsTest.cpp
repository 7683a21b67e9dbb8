/*
 * Checks that the request records agree with the server on key names, key order and value types. A
 * record's Fields method passes each key and member to a visitor; here a visitor that only gathers
 * names exposes the keys for comparison with fixed lists and with the user record a Python program
 * gets from the fake server. The other tests bind short JSON texts through DataTableUtil and read
 * the members back, including the helpers that turn stored numbers into enums.
 */
#include "game/data/net/ServerTime.h"
#include "game/data/requests/GoodsData.h"
#include "game/data/requests/ObjData.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/RewardData.h"
#include "game/data/requests/RewardInfoData.h"
#include "game/data/requests/SchedulerData.h"
#include "game/data/requests/StageList.h"
#include "game/data/requests/StoryFinishData.h"
#include "game/data/requests/TitleInitData.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/requests/UserInit.h"
#include "game/data/requests/UserNewsPopupData.h"
#include "game/data/store/DataTableUtil.h"
#include "../net/RunPython.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// A visitor for Fields that ignores the member itself. The call operator is a template because the
// members differ in type.
struct NameCollector {
    std::vector<std::string> names;
    template <class F>
    void operator()(const char* name, F&) {
        names.emplace_back(name);
    }
};

// Fields is called on an object, so T must be default constructible. The result follows the order
// of the calls inside Fields.
template <class T>
std::vector<std::string> FieldNames() {
    T record{};
    NameCollector c;
    record.Fields(c);
    return c.names;
}

using Names = std::vector<std::string>;

// The server's keys, letter for letter and in the order the records declare them.
TEST(RecordFieldsTest, NamesAreTheServersKeys) {
    // Comparing whole lists also catches a missing, extra or swapped field. Spellings such as
    // tareget_score, prise and timeSicneStart must stay as they are, because a key binds only on
    // an exact match.
    EXPECT_EQ(FieldNames<UserInit>(), (Names{"user_id", "crypted_user_id", "sex"}));
    EXPECT_EQ(FieldNames<TitleInitData>(), (Names{"image_path_root", "max_main_stage_id"}));
    EXPECT_EQ(FieldNames<UserNewsPopupData>(), (Names{"NewsIDList"}));
    EXPECT_EQ(FieldNames<StageList>(), (Names{"category", "event_id", "stage_id", "tareget_score"}));
    EXPECT_EQ(FieldNames<SchedulerData>(), (Names{"coin_sale_end", "personal_sale_end"}));
    EXPECT_EQ(FieldNames<StoryFinishData>(), (Names{"title", "comment", "is_character", "reward_list"}));
    EXPECT_EQ(FieldNames<RewardInfoData>(), (Names{"title", "comment", "reward_list"}));
    EXPECT_EQ(FieldNames<ObjData>(), (Names{"obj_kind", "obj_id", "obj_value"}));
    EXPECT_EQ(FieldNames<RewardData>(), (Names{"heart", "coin", "metal", "star"}));
    EXPECT_EQ(FieldNames<PlayerItem>(), (Names{"obj_id", "obj_value", "item_type"}));
    EXPECT_EQ(FieldNames<GoodsData>(), (Names{"kind", "id", "prise"}));
    EXPECT_EQ(FieldNames<TutorialStatusData>(), (Names{"status"}));
    EXPECT_EQ(FieldNames<ServerTime>(), (Names{"NowDate", "NextUpdateTime", "timeSicneStart"}));
}

// The fake server's user record, which its user_info answers: same keys, same order,
// and it binds whole (a null VIP date leaves the text empty).
TEST(RecordFieldsTest, UserInfoBindsTheServersUserRecord) {
    // Keys starting with an underscore are dropped before the comparison, and sns_list gets two
    // numbers so that the list binding has something to show. The import looks in the working
    // directory, so it depends on where RunPython starts the program.
    const std::string program = R"PY(
import json, sys
sys.path.insert(0, ".")
from commands import new_user_record
r = new_user_record(100001, 2, "2019-05-01 12:00:00")
r = {k: v for k, v in r.items() if not k.startswith("_")}  # the server's own bookkeeping stays inside
r["sns_list"] = [1, 2]
print(json.dumps(r))
)PY";
    PythonResult r = RunPython(program, "");
    ASSERT_EQ(r.status, 0) << r.out;
    // With exceptions off, bad output gives a discarded value that the is_object check rejects.
    // The ordered type matters: plain json would sort the keys and the order comparison below
    // would fail.
    auto j = nlohmann::ordered_json::parse(r.out, nullptr, false);
    ASSERT_TRUE(j.is_object()) << r.out;
    Names keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(FieldNames<UserInfo>(), keys);

    // Binds the very text whose keys were just compared, so names and values are checked on one
    // record.
    auto user = DataTableUtil::ParseFromText<UserInfo>(r.out);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->user_id, 100001);
    EXPECT_EQ(user->sex, 2);
    EXPECT_EQ(user->heart, 5);
    EXPECT_EQ(user->login_date, "2019-05-01 12:00:00");
    EXPECT_EQ(user->vip_limit_date, "");
    EXPECT_EQ(user->sns_list, (std::vector<int>{1, 2}));
    EXPECT_EQ(user->stage_id, 1);
    EXPECT_EQ(user->favorite_id, 1);
    // Looks for one whole line of the log form: four spaces, the key, then two spaces after the
    // equals sign.
    EXPECT_NE(user->ToString().find("    favorite_id =  1"), std::string::npos) << user->ToString();
}

TEST(RecordFieldsTest, UserInitKeepsTheIdAsText) {
    // The id is quoted here and stays text, while UserInfo above holds the same id as a number.
    auto init = DataTableUtil::ParseFromText<UserInit>(R"({"user_id":"100001","crypted_user_id":"AbC","sex":1})");
    ASSERT_TRUE(init);
    EXPECT_EQ(init->user_id, "100001");
    EXPECT_EQ(init->crypted_user_id, "AbC");
    EXPECT_EQ(init->sex, 1);
}

TEST(RecordFieldsTest, SexReadsGirlForAnythingButOne) {
    struct Case {
        int sex;
        bool male;
        SexType type;
    };
    // Only 1 reads as male. 0, 2 and the unknown 7 all give girl, so an unset or unexpected value
    // still has a defined answer.
    for (const Case& c : {Case{0, false, SexType::girl}, Case{1, true, SexType::boy}, Case{2, false, SexType::girl},
                          Case{7, false, SexType::girl}}) {
        UserInfo u;
        u.sex = c.sex;
        EXPECT_EQ(u.IsMale(), c.male) << c.sex;
        EXPECT_EQ(u.Sex(), c.type) << c.sex;
    }
}

TEST(RecordFieldsTest, StoryRewardsBindWithTheirObjectTriples) {
    auto rows = DataTableUtil::ParseListFromText<StoryFinishData>(
        R"([{"title":"おめでとう","comment":"c","is_character":true,
             "reward_list":[{"obj_kind":200,"obj_id":7,"obj_value":1},{"obj_kind":110,"obj_id":0,"obj_value":30}]},
            {"title":"t2","is_character":false,"reward_list":[]}])");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    // Two steps of unwrapping: rows wraps the list, and each element in turn points to its record.
    const StoryFinishData& first = *(*rows)[0];
    EXPECT_TRUE(first.is_character);
    ASSERT_EQ(first.reward_list.size(), 2u);
    // The record stores the plain number; Kind() turns the 200 from the text into the enum value.
    EXPECT_EQ(first.reward_list[0].Kind(), ObjKind::KIND_CHARACTER);
    EXPECT_EQ(first.reward_list[0].obj_id, 7);
    EXPECT_EQ(first.reward_list[1].obj_value, 30);
    // The second row has no comment key. The member keeps its empty default and the row still
    // binds.
    EXPECT_EQ((*rows)[1]->comment, "");

    auto stage = DataTableUtil::ParseFromText<StageList>(R"({"category":1,"event_id":0,"stage_id":12,"tareget_score":3000})");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->tareget_score, 3000);
}

}  // namespace
