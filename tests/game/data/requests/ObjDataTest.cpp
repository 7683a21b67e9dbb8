/*
 * Checks how an object's kind and id are turned into a display name, a sprite name and the bundle
 * that holds the sprite. The fixture puts a few master rows into the shared DataManager before
 * each test, and the static lookups of ObjData read them from there, so an expected text can be
 * traced back to a row's fields. A lookup that misses gives an empty text, in some cases with an
 * error line that a LogCapture picks up. The last test also changes the global language, which it
 * has to reset.
 */
#include "game/data/requests/ObjData.h"

#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/master/MasterCollection.h"
#include "game/data/master/MasterItem.h"
#include "game/data/store/DataManager.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Makes a default T and lets the lambda set just the fields a test needs; the rest keep T's own
// defaults.
template <class T>
std::shared_ptr<T> Row(auto fill) {
    auto r = std::make_shared<T>();
    fill(*r);
    return r;
}

// gtest builds a fresh fixture for each test, so SetUp puts the same rows back even after a test
// has deleted whole tables.
class ObjDataTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        DataManager* dm = DataManager::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so no lookup runs without a
        // manager.
        ASSERT_NE(dm, nullptr);
        dm->SetDataList<MasterCharacter>({Row<MasterCharacter>([](auto& r) { r.id = 7, r.name = "ミケ"; })});
        dm->SetDataList<MasterItem>({Row<MasterItem>([](auto& r) { r.id = 2, r.name = "カラーボム"; })});
        // The row id and collection_id are separate keys. ObjData refers to a row by id (31),
        // while the sprite name is built from collection_id (1234).
        dm->SetDataList<MasterCollection>({
            Row<MasterCollection>([](auto& r) { r.id = 31, r.kind = 1, r.collection_id = 1234, r.name = "金のバッジ"; }),
            Row<MasterCollection>([](auto& r) { r.id = 32, r.kind = 1, r.collection_id = 999, r.name = "銀のバッジ"; }),
            Row<MasterCollection>([](auto& r) { r.id = 40, r.kind = 2, r.collection_id = 7, r.name = "宝箱"; }),
        });
        // The icon name joins three of these fields: master_id 7, kind 1 and obj_id 3 give
        // dressed_007_001_003, and the bundle uses master_id alone.
        dm->SetDataList<MasterCharacterEquipment>({Row<MasterCharacterEquipment>(
            [](auto& r) { r.id = 501, r.kind = 1, r.master_id = 7, r.obj_id = 3, r.name = "麦わら帽子"; })});
    }
};

TEST_F(ObjDataTest, NameIconAndBundleOfEachKind) {
    // Read from the code instead of written out, because its ending depends on the language at
    // first use.
    const std::string icons = ObjData::BUNDLE_PATH_ICONS();
    struct Case {
        ObjKind kind;
        int id;
        std::string name, sprite, bundle;
        // Null skips the log check altogether; it does not demand a silent log.
        const char* log = nullptr;  // an error line the name lookup writes
    };
    // Badge bundles group sprites by thousands: collection_id 1234 rounds down to canbatch_1000
    // and 999 to canbatch_0000. Character 0 still gets its bundle, since that path does not depend
    // on the id, while its sprite is empty.
    const std::vector<Case> cases = {
        {ObjKind::KIND_HEART, 0, "ハート", "UI_Icon02_life", icons},
        {ObjKind::KIND_HEART_RQUEST, 0, "ハート要請", "UI_Icon02_life", icons},
        {ObjKind::KIND_COIN, 0, "スター", "UI_Icon03_cost", icons},
        {ObjKind::KIND_CREDIT, 0, "コイン", "UI_Icon01_coin", icons},
        {ObjKind::KIND_MEDAL, 0, "交換ポイント", "UI_Icon_pint", icons},
        {ObjKind::KIND_CHARACTER, 7, "ミケ", "icon_cat_007", "Images/CharacterIcon"},
        {ObjKind::KIND_CHARACTER, 0, "", "", "Images/CharacterIcon", "No Chara Data\nID 0"},
        {ObjKind::KIND_DRESSED, 501, "麦わら帽子", "dressed_007_001_003", "Images/DressedIcon/dressed_007"},
        {ObjKind::KIND_DRESSED, 502, "", "", ""},
        {ObjKind::KIND_ITEM, 2, "カラーボム", "Puzzle_Block02_ColorBomb01", icons},
        {ObjKind::KIND_ITEM, 0, "", "", "", "Wrong obj_id in Item"},
        {ObjKind::KIND_COLLECTION, 31, "金のバッジ", "canbatch_1234", "Images/CanbatchIcon/canbatch_1000"},
        {ObjKind::KIND_COLLECTION, 32, "銀のバッジ", "canbatch_0999", "Images/CanbatchIcon/canbatch_0000"},
        {ObjKind::KIND_COLLECTION, 40, "宝箱", "treasure_007", "Images/TreasureIcon"},
        {ObjKind::KIND_COLLECTION, 41, "", "", "", "No Collection Data\nid 41"},
        {ObjKind::KIND_MAP, 1, "", "", "", "Wrong obj_kind!"},
        {ObjKind::KIND_EVENT_POINT, 1, "", "", "", "Wrong obj_kind!"},
        {ObjKind::KIND_EVENT_DATA, 1, "", "", "", "Wrong obj_kind!"},
        {ObjKind::NONE, 0, "", "", "", "Wrong obj_kind!"},
    };
    for (const auto& c : cases) {
        // The rows share the same EXPECT lines, so kind and id are attached to tell which row
        // failed.
        SCOPED_TRACE(static_cast<int>(c.kind));
        SCOPED_TRACE(c.id);
        const ObjData data(c.kind, c.id, 1);
        // A new capture for each row keeps an error line of an earlier row from satisfying this
        // one.
        engine::LogCapture log;
        EXPECT_EQ(ObjData::ObjNameFromObjData(data), c.name);
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log)) << log.Text();
        }
        EXPECT_EQ(ObjData::GetSpritePath(data), c.sprite);
        EXPECT_EQ(ObjData::GetSpriteBundlePath(data), c.bundle);
        EXPECT_EQ(ObjData::GetSpritePath(c.kind, c.id), c.sprite);
    }
}

TEST_F(ObjDataTest, HeroIconsAndCollectionsByKind) {
    EXPECT_EQ(ObjData::GetCharaIconPath(SexType::boy), "icon_chara_01");
    EXPECT_EQ(ObjData::GetCharaIconPath(SexType::girl), "icon_chara_02");
    // No row has collection_id 5, so this name comes from the number alone, padded to four digits.
    EXPECT_EQ(ObjData::GetCollectionIconPath(CollectionKind::Batch, 5), "canbatch_0005");
    EXPECT_EQ(ObjData::GetCollectionIconPath(CollectionKind::None, 5), "");
    EXPECT_EQ(ObjData::GetCollectionName(CollectionKind::Treasure, 7), "宝箱");
    engine::LogCapture log;
    // 1234 does exist, but on a row of kind 1; the lookup has to match kind and collection_id
    // together.
    EXPECT_EQ(ObjData::GetCollectionName(CollectionKind::Treasure, 1234), "");
    EXPECT_TRUE(log.Contains("No Collection Data\nTreasure collection_id 1234"));
}

TEST_F(ObjDataTest, WithoutMasterTablesNothingIsFound) {
    DataManager* dm = DataManager::Instance();
    dm->DeleteList<MasterCharacterEquipment>();
    dm->DeleteList<MasterCollection>();
    engine::LogCapture log;
    // 501 and 31 are ids the fixture did load, so the empty results come from the deleted tables
    // and not from unknown ids.
    EXPECT_EQ(ObjData::GetDressedIconPath(501), "");
    EXPECT_EQ(ObjData::GetDressedIconBundle(501), "");
    EXPECT_EQ(ObjData::GetDressedName(501), "");
    EXPECT_EQ(ObjData::GetCollectionBundlePath(31), "");
    EXPECT_TRUE(log.Contains("No Collection Data\nID:31"));
    EXPECT_FALSE(log.Contains("not exist data list"));  // no store error for an absent table
}

TEST_F(ObjDataTest, IconBundleKeepsTheLanguageOfFirstUse) {
    // An earlier test in the same process may already have fixed this value, so no particular
    // language is assumed.
    const std::string first = ObjData::BUNDLE_PATH_ICONS();
    EXPECT_EQ(first.rfind("Images/Icons_", 0), 0u);
    ASSERT_TRUE(engine::text::Localization::LoadTable("en", R"({"language":"en","texts":{"ハート":"Heart"}})"));
    // Picks a language the first path does not have; a path worked out again would then differ and
    // fail the next check.
    ASSERT_TRUE(engine::text::Localization::SetCurrentLanguageCode(first == "Images/Icons_en" ? "ja" : "en"));
    EXPECT_EQ(ObjData::BUNDLE_PATH_ICONS(), first);
    EXPECT_EQ(ObjData::GetSpriteBundlePath(ObjKind::KIND_HEART, 0), first);
    // Names follow the language of the moment.
    ASSERT_TRUE(engine::text::Localization::SetCurrentLanguageCode("en"));
    EXPECT_EQ(ObjData::ObjNameFromObjData(ObjData(ObjKind::KIND_HEART, 0, 1)), "Heart");
    // Localization is static state that outlives the fixture, so the language must not leak into
    // later tests.
    engine::text::Localization::Reset();
}

}  // namespace
