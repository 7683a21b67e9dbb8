// Binding server JSON to records: every case runs twice, once straight from the text
// (the master-data path) and once from a parsed document (the answer path), since both
// must follow the same rules.
#include "engine/core/Log.h"
#include "game/data/master/MasterMapobject.h"
#include "game/data/master/TutorialTextMaster.h"
#include "game/data/requests/StageList.h"
#include "game/data/store/DataTableUtil.h"
#include "game/data/store/DataUtility.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

// Serves as the nested record in Probe and Golden and as a target of its own in the whole-value
// tests.
class Inner : public ServerData {
public:
    int id = 0;
    std::string name;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
    }
};

// One field for each kind of target the binder has to handle. The starting values matter, since
// many cases check whether a field was left alone or overwritten.
class Probe : public ServerData {
public:
    int stage_id = 0;
    std::string name;
    bool close_by_click = false;
    float f = 0;
    double d = 0;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    std::uint32_t count = 0;
    // Not zero, so that an untouched field (7) can be told from one reset to the type's default
    // (0).
    int keep = 7;
    // Plays the same part for texts: an untouched label differs from an emptied one.
    std::string label = "初期値";
    std::vector<float> pos;
    std::vector<std::vector<float>> grid;
    std::vector<int> ints;
    std::vector<std::string> texts;
    // A pointer can also show that no record was made at all, which innerValue cannot.
    std::shared_ptr<Inner> inner;
    Inner innerValue;
    std::vector<std::shared_ptr<Inner>> inners;
    // Takes objects and arrays unconverted; the ordered type keeps their keys in the order they
    // came.
    nlohmann::ordered_json extra;
    template <class V>
    void Fields(V& v) {
        // Only members listed here can be bound, each under exactly the key given.
        v("stage_id", stage_id);
        v("name", name);
        v("close_by_click", close_by_click);
        v("f", f);
        v("d", d);
        v("big", big);
        v("small", small);
        v("count", count);
        v("keep", keep);
        v("label", label);
        v("pos", pos);
        v("grid", grid);
        v("ints", ints);
        v("texts", texts);
        v("inner", inner);
        v("innerValue", innerValue);
        v("inners", inners);
        v("extra", extra);
    }
};

// The record used for the printed form. Its child sits between plain fields, so the tests show how
// a nested block fits into the middle of the outer one.
class Golden : public ServerData {
public:
    int id = 0;
    std::string name;
    std::shared_ptr<Inner> child;
    std::vector<int> ids;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("child", child);
        v("ids", ids);
    }
};

}  // namespace

// Inner and Golden are the records of this test that get printed, with their bare type names in
// the header. Probe is bound but never printed.
LUMORA_REGISTER_RECORD(Inner);
LUMORA_REGISTER_RECORD(Golden);

enum class Source { Text, Document };

// Binds json to T by the chosen path; nullopt for none.
template <class T>
std::optional<T> Bind(Source source, const std::string& json) {
    // The binder gets the raw text here. The other path parses first, and that parse throws on
    // malformed text, so input that is not strict JSON is tested through the text functions alone.
    if (source == Source::Text) return DataTableUtil::ParseValueFromText<T>(json);
    return DataTableUtil::ParseValue<T>(nlohmann::ordered_json::parse(json));
}

// One row of the rule table: the input, a check on the bound Probe and what the log must show. The
// name becomes part of the gtest name, so it must be unique and made of letters, digits or
// underscores.
struct BindCase {
    const char* name;
    const char* json;
    std::function<void(const Probe&)> check;
    const char* log = "";  // a fragment the log must hold; "" means the log stays empty
};

class BindingRules : public ::testing::TestWithParam<std::tuple<BindCase, Source>> {};

// Runs once for each pair of case and source, so a rule kept on only one path fails under that
// path's name.
TEST_P(BindingRules, FieldValues) {
    const auto& [c, source] = GetParam();
    engine::LogCapture log;
    auto p = Bind<std::shared_ptr<Probe>>(source, c.json);
    // Two things can be missing: the optional may hold nothing, or the pointer inside it may be
    // null. Both are ruled out before the check dereferences them.
    ASSERT_TRUE(p && *p) << c.json;
    c.check(**p);
    // Silence is part of the rule. A case without a fragment fails on any log line, so dropping a
    // value such as 300 for an 8-bit field has to happen quietly.
    if (std::string(c.log).empty()) EXPECT_EQ(log.Text(), "") << c.json;
    else EXPECT_TRUE(log.Contains(c.log)) << log.Text();
}

const BindCase kCases[] = {
    {"PartExample", R"({"stage_id": 12, "unknown": [1, 2], "name": null})",
     [](const Probe& p) {
         // The unknown key and its array are skipped without disturbing the fields around them.
         EXPECT_EQ(p.stage_id, 12);
         EXPECT_EQ(p.name, "");
     }},
    {"KeysMatchExactly", R"({"Stage_id": 5, "stageId": 5, "stage_id ": 5, "StageId": 5})",
     [](const Probe& p) { EXPECT_EQ(p.stage_id, 0); }},
    {"AbsentNullAndUnconvertibleKeepTheDefault", R"({"keep": null, "label": null, "stage_id": "abc", "f": true})",
     [](const Probe& p) {
         // Null counts as absent: the 7 stays and is not replaced by 0.
         EXPECT_EQ(p.keep, 7);
         EXPECT_EQ(p.label, "初期値");
         EXPECT_EQ(p.stage_id, 0);
         // A JSON true does not become 1 in a number field.
         EXPECT_EQ(p.f, 0.0f);
     }},
    {"TextReadsAsNumber", R"({"stage_id": " 12 ", "f": "1,250.5", "d": "-3e2", "big": "+9000000000"})",
     [](const Probe& p) {
         // Text in a number field is converted with some tolerance: outer spaces, a leading sign,
         // a thousands comma and an exponent are accepted. So " 12 " gives 12 and "1,250.5" gives
         // 1250.5.
         EXPECT_EQ(p.stage_id, 12);
         EXPECT_FLOAT_EQ(p.f, 1250.5f);
         EXPECT_DOUBLE_EQ(p.d, -300.0);
         // Nine billion does not fit in 32 bits, so this also shows that the full 64-bit range is
         // read.
         EXPECT_EQ(p.big, 9000000000LL);
     }},
    {"FractionNeverToInteger", R"({"stage_id": 2.5, "keep": "2.5", "big": 3.0, "count": 1e20})",
     [](const Probe& p) {
         // A fraction is dropped, not rounded or cut: 2.5 leaves stage_id at 0, and the text "2.5"
         // leaves keep at 7.
         EXPECT_EQ(p.stage_id, 0);
         EXPECT_EQ(p.keep, 7);
         // 3.0 is written with a point but has no fraction, so it converts.
         EXPECT_EQ(p.big, 3);
         // 1e20 is a whole number but far above the 32-bit maximum of 4294967295, so the field
         // keeps its 0.
         EXPECT_EQ(p.count, 0u);
     }},
    {"IntegerToFloatingPoint", R"({"f": 3, "d": 9007199254740993})",
     [](const Probe& p) {
         EXPECT_EQ(p.f, 3.0f);
         // The input is 2^53 + 1, which a double cannot hold; it rounds to the even neighbour
         // 2^53.
         EXPECT_EQ(p.d, 9007199254740992.0);
     }},
    {"OutOfRangeIsDropped", R"({"small": 300, "count": -1, "stage_id": 3000000000, "keep": "-0"})",
     [](const Probe& p) {
         // Values outside the type's range are dropped and never wrapped. 300 in 8 bits would wrap
         // to 44, but the field stays 0.
         EXPECT_EQ(p.small, 0);
         EXPECT_EQ(p.count, 0u);
         EXPECT_EQ(p.stage_id, 0);
         // "-0" is a valid integer text, so here the 7 really is overwritten with 0.
         EXPECT_EQ(p.keep, 0);
     }},
    {"NumberNeverToBool", R"({"close_by_click": 1})", [](const Probe& p) { EXPECT_FALSE(p.close_by_click); }},
    {"BoolFromJsonBool", R"({"close_by_click": true})", [](const Probe& p) { EXPECT_TRUE(p.close_by_click); }},
    {"BoolFromItsWord", R"({"close_by_click": " TRUE "})", [](const Probe& p) { EXPECT_TRUE(p.close_by_click); }},
    {"BoolNotFromDigitText", R"({"close_by_click": "1"})", [](const Probe& p) { EXPECT_FALSE(p.close_by_click); }},
    {"AnythingToText", R"({"name": 12, "texts": [true, 2.5, -4, "x"]})",
     [](const Probe& p) {
         EXPECT_EQ(p.name, "12");
         // Booleans become text with a capital letter, "True", the same form the record log uses.
         EXPECT_EQ(p.texts, (std::vector<std::string>{"True", "2.5", "-4", "x"}));
     }},
    {"FloatList", R"({"pos": [0.5, 3, -500]})",
     [](const Probe& p) { EXPECT_EQ(p.pos, (std::vector<float>{0.5f, 3.0f, -500.0f})); }},
    {"ListOfLists", R"({"grid": [[1, 2.5], [], [3]]})",
     [](const Probe& p) { EXPECT_EQ(p.grid, (std::vector<std::vector<float>>{{1.0f, 2.5f}, {}, {3.0f}})); }},
    {"TextElementsOfANumberList", R"({"ints": ["1", "2"]})",
     [](const Probe& p) { EXPECT_EQ(p.ints, (std::vector<int>{0, 0})); }},
    {"UnconvertibleElementsKeepTheirPlace", R"({"ints": [1, null, 2.5, 4]})",
     [](const Probe& p) { EXPECT_EQ(p.ints, (std::vector<int>{1, 0, 0, 4})); }, "変換できない"},
    {"NestedRecord", R"({"inner": {"zzz": [1], "id": 3, "name": "ミケ"}, "innerValue": {"id": 4}})",
     [](const Probe& p) {
         // ASSERT leaves only this lambda, which is enough to keep the lines below from following
         // a null pointer.
         ASSERT_TRUE(p.inner);
         EXPECT_EQ(p.inner->id, 3);
         EXPECT_EQ(p.inner->name, "ミケ");
         EXPECT_EQ(p.innerValue.id, 4);
     }},
    {"ListOfRecordsKeepsNullElements", R"({"inners": [{"id": 1}, null, {"id": 3}]})",
     [](const Probe& p) {
         ASSERT_EQ(p.inners.size(), 3u);
         EXPECT_EQ(p.inners[0]->id, 1);
         // The null element stays as a null pointer, so the record after it keeps index 2. Code
         // that walks such a list has to expect null entries.
         EXPECT_EQ(p.inners[1], nullptr);
         EXPECT_EQ(p.inners[2]->id, 3);
     },
     "変換できない"},
    {"TextElementOfARecordListIsAnEmptyRecord", R"({"inners": ["x"]})",
     [](const Probe& p) {
         ASSERT_EQ(p.inners.size(), 1u);
         // Unlike null, a text element produces a record, one with all its defaults.
         ASSERT_TRUE(p.inners[0]);
         EXPECT_EQ(p.inners[0]->id, 0);
     }},
    {"ArrayToARecordFieldLeavesAnEmptyRecord", R"({"inner": [1, 2], "innerValue": [{"id": 9}]})",
     [](const Probe& p) {
         // An array creates the record but fills nothing in. Even the id 9 inside the array's
         // first element is not picked up.
         ASSERT_TRUE(p.inner);
         EXPECT_EQ(p.inner->id, 0);
         EXPECT_EQ(p.innerValue.id, 0);
     },
     "List??"},
    {"ObjectToAListFieldLeavesAnEmptyList", R"({"pos": {"0": 1}, "inners": {"id": 1}})",
     [](const Probe& p) {
         // The object's key "0" is not taken as an index; the list ends up empty and nothing is
         // logged.
         EXPECT_TRUE(p.pos.empty());
         EXPECT_TRUE(p.inners.empty());
     }},
    {"ContainerToANumberFieldGivesItsDefault", R"({"keep": {"a": 1}, "stage_id": 5, "name": {"a": 1}})",
     [](const Probe& p) {
         // An object resets the number to 0, whereas null or unreadable text would have left the
         // 7. The key after it still binds.
         EXPECT_EQ(p.keep, 0);
         EXPECT_EQ(p.stage_id, 5);
         EXPECT_EQ(p.name, "");
     }},
    {"ArrayToATextFieldKeepsIt", R"({"label": [1]})", [](const Probe& p) { EXPECT_EQ(p.label, "初期値"); }, "List??"},
    {"ScalarToAContainerFieldKeepsIt", R"({"inner": 5, "pos": "1,2", "inners": true})",
     [](const Probe& p) {
         // A scalar does not even create a record, in contrast to the array case above, which
         // leaves an empty one. The text "1,2" is not split into numbers either.
         EXPECT_EQ(p.inner, nullptr);
         EXPECT_TRUE(p.pos.empty());
         EXPECT_TRUE(p.inners.empty());
     }},
    {"RawValueKeptAsItCame", R"({"extra": {"b": [1, {"c": null}], "a": "x"}, "stage_id": 2})",
     [](const Probe& p) {
         // Key b stays ahead of a, and the inner null survives, so nothing in a raw value is
         // sorted, dropped or converted.
         EXPECT_EQ(p.extra.dump(), R"({"b":[1,{"c":null}],"a":"x"})");
         // Shows that reading the raw value stops exactly at its end, leaving the next key intact.
         EXPECT_EQ(p.stage_id, 2);
     }},
    {"RawFieldTakesNoScalar", R"({"extra": 5})", [](const Probe& p) { EXPECT_TRUE(p.extra.is_null()); }},
};

// Combine pairs every case with both sources, so a row added to kCases is tested on both paths
// without further work.
INSTANTIATE_TEST_SUITE_P(Table, BindingRules,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Source::Text, Source::Document)),
                         [](const auto& info) {
                             // The suffix keeps the two runs of a case apart, as in
                             // PartExample_Text and PartExample_Document; gtest needs unique
                             // names.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Source::Text ? "_Text" : "_Document");
                         });

// Here the JSON value itself is the target. There is no field whose old value could be kept, so a
// refused value comes back as none.
class WholeValue : public ::testing::TestWithParam<Source> {};

TEST_P(WholeValue, ArrayToARecordIsAnEmptyRecord) {
    engine::LogCapture log;
    auto p = Bind<std::shared_ptr<Probe>>(GetParam(), "[1, 2]");
    ASSERT_TRUE(p && *p);
    EXPECT_EQ((*p)->stage_id, 0);
    EXPECT_TRUE(log.Contains("List??"));
}

// The second input is a JSON string, quotes included. Both inputs give a list that is present but
// empty, which differs from none.
TEST_P(WholeValue, ObjectOrTextToAListIsAnEmptyList) {
    for (const char* json : {R"({"a": 1})", R"("text")"}) {
        auto list = Bind<std::vector<std::shared_ptr<Inner>>>(GetParam(), json);
        ASSERT_TRUE(list) << json;
        EXPECT_TRUE(list->empty());
    }
}

TEST_P(WholeValue, ScalarOrNullToAListOrRecordIsNone) {
    engine::LogCapture log;
    EXPECT_FALSE((Bind<std::vector<std::shared_ptr<Inner>>>(GetParam(), "5")));
    EXPECT_FALSE((Bind<std::shared_ptr<Inner>>(GetParam(), "null")));
    // One line for each of the two refusals. The same scalar given to a container field inside a
    // record is ignored silently.
    EXPECT_EQ(log.Count("変換できない"), 2);
}

TEST_P(WholeValue, PrimitiveTargets) {
    // Comparing an optional with a plain value also fails when it is empty, so this checks that
    // something was bound.
    EXPECT_EQ(Bind<int>(GetParam(), "12"), 12);
    // The result is present and 0, not none. Elements of a number list follow the same rule, while
    // a number field of a record would read this text as 12.
    EXPECT_EQ(Bind<int>(GetParam(), R"("12")"), 0);  // a text binds only to a text
    EXPECT_EQ(Bind<std::string>(GetParam(), "12"), "12");
    EXPECT_FALSE(Bind<int>(GetParam(), "2.5"));
}

INSTANTIATE_TEST_SUITE_P(BothPaths, WholeValue, ::testing::Values(Source::Text, Source::Document),
                         [](const auto& info) { return info.param == Source::Text ? "Text" : "Document"; });

TEST(BindingText, NotJsonIsNone) {
    // The text breaks off after the first element. The complete row before the break is not
    // returned; the whole list is none.
    EXPECT_FALSE(DataTableUtil::ParseListFromText<Inner>(R"([{"id": 1},)"));
    EXPECT_EQ(DataTableUtil::ParseFromText<Inner>(""), nullptr);
}

TEST(BindingText, RawLineBreakInsideAString) {
    // Strict JSON forbids an unescaped line break inside a string, but the text path accepts it
    // and keeps it in the value.
    auto p = DataTableUtil::ParseFromText<Inner>("{\"id\": 1, \"name\": \"a\nb\"}");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "a\nb");
}

// Wire names are kept as the server spells them, misspellings included.
TEST(BindingText, ServerSpellings) {
    // Both spellings are present with different values, so 900 proves which key was read.
    auto stage = DataTableUtil::ParseFromText<StageList>(R"({"tareget_score": 900, "target_score": 5})");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->tareget_score, 900);

    auto obj = DataTableUtil::ParseFromText<MasterMapobject>(R"({"x_cord": 1.5, "y_coord": 2, "file_name": "MapObj_well_01"})");
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->x_cord, 1.5);
    // The input says y_coord while the record's key is y_cord, so the value 2 finds no field and
    // the default remains.
    EXPECT_EQ(obj->y_cord, 0.0);

    auto text = DataTableUtil::ParseFromText<TutorialTextMaster>(
        R"({"textPage1": "a", "text_page2": "b", "close_by_click": true, "closeByClick": false})");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->textPage1, "a");
    EXPECT_EQ(text->textPage2, "");
    // closeByClick comes later with false but is a different key, so it does not overwrite the
    // true.
    EXPECT_TRUE(text->close_by_click);
}

TEST(RecordLog, ListsEveryFieldInDeclarationOrder) {
    Golden g;
    g.id = 5;
    g.name = "ミケ";
    g.ids = {1, 2};
    // The whole text is compared, including the two spaces after each equals sign, the empty value
    // of a null child and the missing line break at the end.
    EXPECT_EQ(g.ToString(),
              "---------Golden : -----------\n"
              "    id =  5\n"
              "    name =  ミケ\n"
              "    child =  \n"
              "    ids =  [1, 2]\n"
              "    ===========================");
    g.child = std::make_shared<Inner>();
    g.child->id = 2;
    // With a child set, its own block takes the place of the child line, so the key child no
    // longer appears. The outer fields continue after the inner closing line.
    EXPECT_EQ(g.ToString(),
              "---------Golden : -----------\n"
              "    id =  5\n"
              "    name =  ミケ\n"
              "    ---------Inner : -----------\n"
              "    id =  2\n"
              "    name =  \n"
              "    ===========================\n"
              "    ids =  [1, 2]\n"
              "    ===========================");
}

TEST(RecordLog, BoolsAndFloatsInTheServerTextForm) {
    TutorialTextMaster t;
    t.close_by_click = true;
    t.mask_size = {0.5f, 120.0f};
    const std::string s = t.ToString();
    // The leading line break ties the match to the start of a line, so a longer key ending in the
    // same words cannot match.
    EXPECT_NE(s.find("\n    close_by_click =  True"), std::string::npos) << s;
    // Whole floats print without a decimal point, so 120.0f appears as 120.
    EXPECT_NE(s.find("\n    mask_size =  [0.5, 120]"), std::string::npos) << s;
}

struct PascalCase {
    const char* in;
    const char* out;
};
class PascalCaseTest : public ::testing::TestWithParam<PascalCase> {};
TEST_P(PascalCaseTest, Converts) { EXPECT_EQ(Data::Utility::ToPascalCase(GetParam().in), GetParam().out); }
// Runs of underscores and those at either end act as one separator or vanish, so "__stage__id_"
// gives "StageId". Only the first letter of a word is raised and the rest keep their case, as "iD"
// shows.
INSTANTIATE_TEST_SUITE_P(Table, PascalCaseTest,
                         ::testing::Values(PascalCase{"stage_id", "StageId"}, PascalCase{"__stage__id_", "StageId"},
                                           PascalCase{"a", "A"}, PascalCase{"", ""},
                                           PascalCase{"user_tutorial_progress", "UserTutorialProgress"},
                                           PascalCase{"iD", "ID"}),
                         [](const auto& info) {
                             const std::string out = info.param.out;
                             // Two inputs give "StageId" and one gives an empty text. gtest allows
                             // neither duplicate nor empty names, hence the index and the word
                             // Empty.
                             return (out.empty() ? std::string("Empty") : out) + "_" + std::to_string(info.index);
                         });

TEST(DataUtilityTest, TextHelpers) {
    // Several spaces count as one break. The first word starts in lower case, and ID keeps its
    // capitals.
    EXPECT_EQ(Data::Utility::ToCamelCase("Stage  ID text"), "stageIDText");
    // Lowers everything after the first letter, which ToPascalCase does not do.
    EXPECT_EQ(Data::Utility::StartCapital("hELLO"), "Hello");
    // The extension goes from every part of the path, the folder a.png included.
    EXPECT_EQ(Data::Utility::GetPathWithoutExtension("images/a.png/b.png"), "images/a/b");
    EXPECT_EQ(Data::Utility::TrimString("[value]", "[", "]"), "value");
    // An empty prefix and a suffix that does not occur leave the text as it is.
    EXPECT_EQ(Data::Utility::TrimString("value", "", "x"), "value");
}

TEST(DataUtilityTest, AnswerAccessors) {
    const auto answer = nlohmann::ordered_json::parse(R"({"error_code": 10000, "retry": true, "api_return": {}})");
    engine::LogCapture log;
    // A missing key gives a null pointer and a log line, so callers must test the result before
    // using it.
    EXPECT_EQ(Data::Utility::GetChildAsList(answer, "stage_list"), nullptr);
    EXPECT_TRUE(log.Contains("stage_list : No Key in Response Json!"));
    // A missing number reads as 0 and does not throw.
    EXPECT_EQ(Data::Utility::CastChildWith<std::int64_t>(answer, "missing"), 0);
    EXPECT_EQ(Data::Utility::CastChildWith<std::int64_t>(answer, "error_code"), 10000);
    EXPECT_TRUE(Data::Utility::CastChildWith<bool>(answer, "retry"));
    // An empty object still counts as present, so the pointer is not null.
    EXPECT_NE(Data::Utility::GetChildAsDict(answer, "api_return"), nullptr);
    int v = 0;
    EXPECT_TRUE(Data::Utility::TryParse(nlohmann::json("12"), v));
    EXPECT_EQ(v, 12);
    bool b = false;
    // The number 1 is refused as a bool, in line with the NumberNeverToBool case of the binder.
    EXPECT_FALSE(Data::Utility::TryParse(nlohmann::json(1), b));
}
