// Seeded random picks, look-ups, enum names, types by name, record texts and the pool.
#include "game/framework/util/CachePool.h"
#include "game/framework/util/Cloneable.h"
#include "game/framework/util/EnumStringCache.h"
#include "game/framework/util/ExUtility.h"
#include "game/framework/util/Helper.h"
#include "game/framework/util/THelper.h"
#include "game/framework/util/Utility.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Checks the random picks, look-ups, type and enum names, record texts and the object pool on
// plain values, with no scene built. Each HelperRandom test sets the seed before its first draw,
// so a failure can be repeated. The failure cases expect a default, an empty text or a null
// pointer, and several hold a LogCapture to show that the cause was logged. Small local types
// stand in for real ones: Score goes to text and back, and Pooled writes its life-cycle calls into
// a list that the pool test owns.
enum class Fruit : int32_t { Apple = 0, Pear = 3, Plum = 200, Sour = -7 };

// Supplies a plain struct nested in a template instance, the one form of name for which the
// type-name test expects a log entry.
template <class T>
struct Outer {
    struct Inner {};
};

struct Score {
    int id = 0;
    std::string name;
    std::vector<int> marks;
    // Passing the members by reference lets one list serve both directions, since a visitor can
    // read them or fill them. A visitor sees just what is passed here, so a new member needs its
    // own line.
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("marks", marks);
    }
};

// The second seeding rewinds the generator, and both draws are then replayed in the same order.
// The string continues from the state the selection left behind, so swapping the two calls in one
// half would break the match.
TEST(HelperRandom, TheSameSeedGivesTheSamePicks) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    Helper::SetRandomSeed(42);
    auto first = Helper::RandomSelect<int>(3, list, nullptr);
    std::string s1 = Helper::RandomString(6);
    Helper::SetRandomSeed(42);
    EXPECT_EQ(Helper::RandomSelect<int>(3, list, nullptr), first);
    EXPECT_EQ(Helper::RandomString(6), s1);
}

TEST(HelperRandom, RandomSelectTriesEachElementOnceAndKeepsThosePassing) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ConditionDel<int> even = [](const int& v) { return v % 2 == 0; };
    ConditionDel<int> onlySeven = [](const int& v) { return v == 7; };
    // Twenty seeds give many draw orders, so the checks don't rest on one lucky order.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Helper::SetRandomSeed(seed);
        // Two are asked for but only 7 passes. Drawing with replacement could give {7, 7}; a
        // single 7 shows that each element is tried once and that a short result is accepted.
        EXPECT_EQ(Helper::RandomSelect(2, list, onlySeven), std::vector<int>{7}) << "seed " << seed;
        // Five of the ten values are even, so three picks must be found whatever the seed.
        auto picks = Helper::RandomSelect(3, list, even);
        ASSERT_EQ(picks.size(), 3u);
        EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 3u) << "distinct";
        for (int p : picks) EXPECT_EQ(p % 2, 0);
        auto all = Helper::RandomSelect(-1, list, even);
        // The picks come in random order, so they are sorted before being compared with a fixed
        // list.
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, (std::vector<int>{2, 4, 6, 8, 10})) << "a negative count keeps every passing element";
    }
    // Zero means no picks, unlike a negative count, which sets no limit. A null list and an empty
    // list both give an empty result as well.
    EXPECT_TRUE(Helper::RandomSelect<int>(0, list, nullptr).empty());
    EXPECT_TRUE(Helper::RandomSelect<int>(3, nullptr, nullptr).empty());
    EXPECT_TRUE(Helper::RandomSelect<int>(3, std::vector<int>{}, nullptr).empty());
}

TEST(HelperRandom, RandomHitDrawsFromTheFirstMaxCountElements) {
    std::vector<int> list{10, 20, 30};
    std::set<int> seen;
    Helper::SetRandomSeed(7);
    // The chance that one given value of three is missed in 200 even draws is (2/3)^200, so a
    // missing value points to a wrong range.
    for (int i = 0; i < 200; ++i) {
        // A limit of 1 leaves only the first element to draw from, so the answer is 10 on every
        // round.
        EXPECT_EQ(ExUtility::RandomHit(list, 1), 10);
        seen.insert(ExUtility::RandomHit(list));
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30})) << "the last one included";
    // With a limit of 0 or an empty list there is nothing to draw, and the default int comes back.
    // 0 isn't in the list, so it can't be mistaken for a pick.
    EXPECT_EQ(ExUtility::RandomHit(list, 0), 0);
    EXPECT_EQ(ExUtility::RandomHit(std::vector<int>{}), 0);
}

TEST(HelperRandom, RandomStringUsesTheNinetyCharacterAlphabet) {
    // The entries are strings, not chars, because a kana such as the first one takes three bytes
    // in UTF-8.
    EXPECT_EQ(Helper::NAME_BASE().size(), 90u);
    EXPECT_EQ(Helper::NAME_BASE().front(), "あ");
    EXPECT_EQ(Helper::NAME_BASE().back(), "Z");
    std::set<std::string> alphabet(Helper::NAME_BASE().begin(), Helper::NAME_BASE().end());
    Helper::SetRandomSeed(3);
    std::string s = Helper::RandomString(50);
    size_t chars = 0;
    // Walks the text by character: i moves by bytes while chars counts one per step.
    for (size_t i = 0; i < s.size(); ++chars) {
        // Starting at 1 keeps the loop moving even when no entry matches; the one-byte piece then
        // fails the check below.
        size_t n = 1;
        for (auto& a : alphabet)
            if (s.compare(i, a.size(), a) == 0) n = std::max(n, a.size());
        EXPECT_TRUE(alphabet.count(s.substr(i, n))) << s.substr(i, n);
        i += n;
    }
    // The length asked for is in characters, not bytes: fifty kana would fill 150 bytes.
    EXPECT_EQ(chars, 50u);
    EXPECT_EQ(Helper::RandomString(0), "");
    EXPECT_EQ(Helper::RandomString(-3), "");
}

TEST(HelperRandom, VectorsAreNormalisedOrScaled) {
    Helper::SetRandomSeed(11);
    for (int i = 0; i < 50; ++i) {
        // The argument is the length of the result: the direction is random, the size is 2.5 each
        // time.
        EXPECT_NEAR(glm::length(Helper::Random(2.5f)), 2.5f, 1e-3);
        engine::Vector3 xz = Helper::RandomXZ(1.0f);
        EXPECT_EQ(xz.y, 0);
        EXPECT_NEAR(glm::length(xz), 1.0f, 1e-3);
        EXPECT_NEAR(glm::length(THelper::RandomVector2()), 1.0f, 1e-3);
        EXPECT_EQ(THelper::RandomVector3XY().z, 0);
        float p = THelper::Prob();
        EXPECT_GE(p, 0);
        EXPECT_LE(p, 1);
        // With two numbers the result is no longer of unit length. Two components of at most 3
        // each give at most sqrt(9 + 9), about 4.243, and the small margin takes up float
        // rounding.
        engine::Vector3 scaled = THelper::RandomVector3XY(2, 3);
        EXPECT_LE(glm::length(scaled), 3 * std::sqrt(2.0f) + 1e-4);
    }
}

TEST(HelperLookups, FindIsBetweenAndJoins) {
    std::vector<std::string> names{"a", "bb", "ccc"};
    EXPECT_EQ(Helper::Find<std::string>(names, [](const std::string& s) { return s.size() == 2; }), "bb");
    // No name is empty, so nothing matches and a default-constructed string comes back.
    EXPECT_EQ(Helper::Find<std::string>(names, [](const std::string& s) { return s.empty(); }), "");
    // The condition would accept anything, so the empty result comes from the null list alone.
    EXPECT_EQ(Helper::Find<std::string>(nullptr, [](const std::string&) { return true; }), "");
    // Both bounds belong to the range: 5 and 10 are inside, 4 and 11 are not.
    EXPECT_TRUE(ExUtility::IsBetween(5, 5, 10));
    EXPECT_TRUE(ExUtility::IsBetween(10, 5, 10));
    EXPECT_FALSE(ExUtility::IsBetween(11, 5, 10));
    EXPECT_FALSE(ExUtility::IsBetween(4, 5, 10));
    EXPECT_TRUE(ExUtility::IsTrue(-1));
    EXPECT_FALSE(ExUtility::IsTrue(0));
    EXPECT_EQ(ExUtility::BoolNumber(true), 1);
    EXPECT_EQ(ExUtility::CSVFormat(std::vector<int>{1, 22, 3}), "1,22,3");
    EXPECT_EQ(ExUtility::ConcatWith(names, " / "), "a / bb / ccc");
    // The third argument is a number format; D3 pads to three digits, so 1 becomes 001.
    EXPECT_EQ(ExUtility::ConcatWith(std::vector<int>{1, 2}, ";", "D3"), "001;002");
}

TEST(HelperLookups, GetFromDicFallsBackWithoutEndingTheFlow) {
    // The explicit std::string matters: a bare literal would be stored as const char*, and
    // std::any gives a value back only under its exact type. The last two entries differ too: one
    // any is empty, the other holds a nullptr.
    std::map<std::string, std::any> data{{"count", 3}, {"name", std::string("mike")}, {"none", std::any{}},
                                         {"null", nullptr}};
    EXPECT_EQ(Helper::GetFromDic<int>(data, "count"), 3);
    EXPECT_EQ(Helper::GetFromDic<std::string>(data, "name"), "mike");
    EXPECT_EQ(Helper::GetFromDic<int>(data, "missing", 9), 9);
    EXPECT_EQ(Helper::GetFromDic<int>(data, "none", 9), 9);
    EXPECT_EQ(Helper::GetFromDic<int>(data, "null", 9), 9);
    // Capturing starts after the look-ups above, so the entry found below must come from the type
    // mismatch.
    engine::LogCapture log;
    EXPECT_EQ(Helper::GetFromDic<int>(data, "name", 5), 5) << "a value of another type gives the default";
    EXPECT_TRUE(log.Contains("GetFromDic"));
}

TEST(HelperTypes, EnumNamesFromTheCompiler) {
    using Quarn::EnumStringCache;
    EXPECT_EQ(EnumStringCache<Fruit>::EnumToString(Fruit::Pear), "Pear");
    EXPECT_EQ(EnumStringCache<Fruit>::EnumToString(Fruit::Plum), "Plum");
    EXPECT_EQ(EnumStringCache<Fruit>::EnumToString(Fruit::Sour), "Sour");
    // 4 lies between Pear (3) and Plum (200), so a value in a gap gives an empty name, not that of
    // a neighbour.
    EXPECT_EQ(EnumStringCache<Fruit>::EnumToString(static_cast<Fruit>(4)), "") << "no member has 4";
    EXPECT_EQ(EnumStringCache<Fruit>::keyValuePairs().size(), 4u);
}

TEST(HelperTypes, TypeNamesAndLookupsStayWithinRegisteredTypes) {
    EXPECT_EQ(Helper::GetTypeName<engine::SpriteRenderer>(), "SpriteRenderer");
    EXPECT_EQ(Helper::GetTypeName<Score>(), "Score");
    // Namespaces are dropped inside the template arguments as well, while the default comparator
    // and allocator stay, being part of the type.
    EXPECT_EQ(Helper::GetTypeName(typeid(std::map<int, Score>)), "map<int, Score, less<int>, allocator<pair<int const, Score>>>");
    engine::LogCapture log;
    std::string nested = Helper::GetTypeName(typeid(Outer<int>::Inner));
    EXPECT_NE(nested.find("Inner"), std::string::npos) << "a type nested in a generic one: logged, full name back";
    EXPECT_TRUE(log.Contains("GetTypeName"));
    ASSERT_NE(Helper::StringToType("SpriteRenderer"), nullptr);
    EXPECT_EQ(Helper::StringToType("UnityEngine.SpriteRenderer"), Helper::StringToType("SpriteRenderer"))
        << "a qualified name by its plain name";
    EXPECT_EQ(Helper::StringToType("std::system"), nullptr);
    EXPECT_EQ(Helper::StringToType("Score"), nullptr) << "only registered types are found";

    auto made = LumoraProject::Utility::StringToInstance<engine::SpriteRenderer>("SpriteRenderer");
    EXPECT_NE(made, nullptr);
    // A name can fail in two ways, by naming something other than the wanted type or by being
    // unknown; both give null.
    EXPECT_EQ(LumoraProject::Utility::StringToInstance<engine::SpriteRenderer>("Camera"), nullptr) << "not a T";
    EXPECT_EQ(LumoraProject::Utility::StringToInstance<engine::SpriteRenderer>("NoSuchType"), nullptr);
}

TEST(HelperTypes, RecordsGoToTextAndBackAndBadTextGivesNull) {
    // The name is not ASCII, so the round trip also covers multi-byte text.
    Score s{7, "ミケ", {1, 2}};
    std::string text = Helper::InstanceToString(s);
    auto back = Helper::StringToInstance<Score>(text);
    // The checks below dereference the pointer, so a null must end the test here.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->id, 7);
    EXPECT_EQ(back->name, "ミケ");
    EXPECT_EQ(back->marks, (std::vector<int>{1, 2}));

    engine::LogCapture log;
    EXPECT_EQ(Helper::StringToInstance<Score>("not base64!"), nullptr);
    EXPECT_TRUE(log.Contains("StringToInstance<T>(...) failure : "));
    EXPECT_EQ(THelper::Desrialize(s, "AAAA"), nullptr) << "the THelper pair logs as well instead of throwing";
    EXPECT_TRUE(log.Contains(THelper::SERIALIZE_ERROR));
    // The failed Desrialize above was given this same s, so an equal text also shows that the
    // record was left as it was.
    EXPECT_EQ(THelper::Serialize(s), text);
}

TEST(HelperTypes, CloneCopiesMembers) {
    struct Enemy : Cloneable {
        int hp = 3;
        std::vector<int> skills{1};
    };
    Enemy e;
    e.hp = 9;
    auto copy = e.Clone<Enemy>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->hp, 9);
    // Changing the copy and finding 9 still in the original shows that they are separate objects.
    copy->hp = 1;
    EXPECT_EQ(e.hp, 9);
    struct Other : Cloneable {};
    // Asking for a type the object does not have gives null rather than a partial copy.
    EXPECT_EQ(e.Clone<Other>(), nullptr);
}

TEST(HelperErrors, ErrorMessageIsTheStatusThenTheAnswersText) {
    EXPECT_EQ(Helper::GetErrorMessage("FAILED", R"({"error_message":"メンテナンス中"})"), "FAILED\nメンテナンス中");
    // When the answer can't be parsed, its part stays empty but the line break after the status
    // remains.
    EXPECT_EQ(Helper::GetErrorMessage("TIMEOUT", "not json"), "TIMEOUT\n");
}

// The serial is fixed at construction while the ID changes with each hand-out, so log entries name
// the object itself. The list is not owned and must outlive the object.
class Pooled : public ICachePool {
public:
    explicit Pooled(int serial, std::vector<std::string>* log) : serial(serial), log(log) {}
    int ID() const override { return id; }
    void SetID(int v) override { id = v; }
    void Restart() override { log->push_back("restart " + std::to_string(serial)); }
    void Release() override { log->push_back("release " + std::to_string(serial)); }
    void Destroy() override { log->push_back("destroy " + std::to_string(serial)); }
    int serial, id = 0;
    std::vector<std::string>* log;
};

TEST(CachePoolTest, TheOldestReleasedObjectIsReusedFirst) {
    // Declared before the pool: locals are destroyed in reverse order, so the list and the counter
    // outlive the pool and the objects that use them.
    std::vector<std::string> log;
    int made = 0;
    CachePool pool([&] { return std::make_shared<Pooled>(++made, &log); });
    auto a = pool.GetNewOne(10);
    auto b = pool.GetNewOne(11);
    auto c = pool.GetNewOne(12);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(a->ID(), 10);
    // 11 goes idle before 10, so a queue hands out b and then a; a stack would do the reverse.
    pool.Release(11);
    pool.Release(10);
    pool.Release(99);  // not live: nothing
    EXPECT_FALSE(pool.ContainsKey(11));
    auto d = pool.GetNewOne(20);
    EXPECT_EQ(d, b) << "released first, handed out first";
    EXPECT_EQ(d->ID(), 20);
    EXPECT_EQ(pool.Get(20), b);
    EXPECT_EQ(pool.GetNewOne(21), a);
    EXPECT_EQ(made, 3);
    pool.Release(12);
    // Drops the restart and release entries so that only what ClearAll causes is compared.
    log.clear();
    pool.ClearAll();
    // Object 3 is the idle one, released as 12. Objects 2 and 1 are live as 20 and 21, and they
    // are destroyed with no release entry before it.
    EXPECT_EQ(log, (std::vector<std::string>{"destroy 3", "destroy 2", "destroy 1"})) << "idle first, then live";
    EXPECT_TRUE(pool.lives.empty());
    EXPECT_TRUE(pool.idles.empty());
}

}  // namespace
