// The 18 master tables: loading from the built-in resources, stopping at a missing or
// empty table, and the sample data holding together.
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/data/master/ADVCharaMaster.h"
#include "game/data/master/MasterAdjustTrack.h"
#include "game/data/master/MasterArea.h"
#include "game/data/master/MasterBottleMessageSample.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/master/MasterCharacterExp.h"
#include "game/data/master/MasterCollection.h"
#include "game/data/master/MasterCopyright.h"
#include "game/data/master/MasterItem.h"
#include "game/data/master/MasterMapobject.h"
#include "game/data/master/MasterServerConfig.h"
#include "game/data/master/MasterStage.h"
#include "game/data/master/MasterStory.h"
#include "game/data/master/MasterTask.h"
#include "game/data/master/MasterTaskAdvertisementSetting.h"
#include "game/data/master/TutorialTextMaster.h"
#include "game/data/master/TutorialWindowMaster.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/LocalDataHolder.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Checks the master tables on two levels. Some tests parse the sample JSON files straight from
// this folder and compare them with the config keys and record fields; others load them through
// DataManager and follow the ids from table to table. Tests that need a broken or changed table
// copy the samples to a temporary folder, point the resource roots there and load again. The last
// part covers small helpers of the records and the turning of setting rows into a Config.
// DataManager is shared by the tests, so the fixture restores the roots and empties the resource
// cache afterwards.
const fs::path kSamples = fs::path(LUMORA_RESOURCE_DIR) / "GameMasterData_ja";

// Returns an empty string when the file cannot be opened. The JSON parser throws on empty text, so
// a missing sample still fails its test.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A table that is not loaded gives an empty list, so callers can loop without a null check. Such a
// loop then checks nothing, which is why the cross-reference test asserts the load first.
template <class T>
DataManager::List<T> Rows() {
    auto list = DataManager::Instance()->GetDataList<T>();
    return list ? *list : DataManager::List<T>{};
}

// Fixture for tests that load tables through DataManager, with helpers to swap in changeable
// copies and to list what is stored.
class MasterDataTest : public HeadlessTest {
protected:
    void TearDown() override {
        // savedRoots_ is filled only by CopySamples, so an empty list means the roots were never
        // changed.
        if (!savedRoots_.empty()) engine::Resources::SetRoots(savedRoots_);
        // Tables read from a changed copy would otherwise be served to the next test from the
        // cache.
        engine::Resources::ClearCache();
        HeadlessTest::TearDown();
    }
    // A resource folder holding copies of the sample tables, for changing them.
    fs::path CopySamples() {
        fs::path root = fs::path(tempDir()) / "res";
        fs::create_directories(root / "GameMasterData_ja");
        for (const auto& e : fs::directory_iterator(kSamples))
            fs::copy_file(e.path(), root / "GameMasterData_ja" / e.path().filename());
        // The roots have to be saved before they are replaced. Call this method once per test: a
        // second call would save the temporary root as the one to restore, and the copying would
        // already fail on the existing files.
        savedRoots_ = engine::Resources::roots();
        engine::Resources::SetRoots({root.string()});
        // A test may have loaded the built-in tables before. Without this the old texts could be
        // answered from the cache and the changed files never read.
        engine::Resources::ClearCache();
        // Returns the folder with the tables, not the root, so callers can add a file name
        // directly.
        return root / "GameMasterData_ja";
    }
    static std::vector<std::string> StoredTables() {
        DataManager* dm = DataManager::Instance();
        std::vector<std::string> names;
        // The tag's value is not used; its type picks the list to ask for. This needs record types
        // that can be built without arguments.
        auto has = [&](auto tag, const char* name) {
            using T = decltype(tag);
            if (dm->IsListExist<T>()) names.push_back(name);
        };
        has(MasterCharacter{}, "MasterCharacter");
        has(MasterItem{}, "MasterItem");
        has(MasterStage{}, "MasterStage");
        has(MasterTask{}, "MasterTask");
        has(MasterStory{}, "MasterStory");
        has(MasterCharacterExp{}, "MasterCharacterExp");
        has(MasterMapobject{}, "MasterMapobject");
        has(MasterServerConfig{}, "MasterServerConfig");
        has(MasterCollection{}, "MasterCollection");
        has(MasterArea{}, "MasterArea");
        has(MasterAdjustTrack{}, "MasterAdjustTrack");
        has(TutorialTextMaster{}, "TutorialTextMaster");
        has(MasterBottleMessageSample{}, "MasterBottleMessageSample");
        has(TutorialWindowMaster{}, "TutorialWindowMaster");
        has(MasterCharacterEquipment{}, "MasterCharacterEquipment");
        has(MasterCopyright{}, "MasterCopyright");
        has(MasterTaskAdvertisementSetting{}, "MasterTaskAdvertisementSetting");
        has(ADVCharaMaster{}, "ADVCharaMaster");
        return names;
    }

private:
    std::vector<std::string> savedRoots_;
};

TEST_F(MasterDataTest, AllEighteenSampleTablesLoadAndBuildTheSettings) {
    DataManager* dm = DataManager::Instance();
    // On failure the message names the table that stopped the load.
    ASSERT_TRUE(dm->LoadMasterData()) << dm->MasterDataLoadError();
    EXPECT_TRUE(dm->isLoadedMasterData);
    EXPECT_FALSE(dm->IsMasterDataLoadFailed());
    EXPECT_EQ(StoredTables().size(), 18u);
    // Each table's name is its record type's name.
    for (const auto& t : DataManager::GetMasterDataList()) {
        // Other code finds records and files by this name, so the table's text and the registered
        // type name must agree.
        auto info = engine::TypeRegistry::Get().Find(t.type);
        ASSERT_NE(info, nullptr) << t.name;
        EXPECT_EQ(info->name, t.name);
    }
    ASSERT_NE(dm->Config(), nullptr);
    EXPECT_EQ(dm->MaxNumberHeart(), 5);
    EXPECT_EQ(dm->IntervalRecoverHeart(), 1800);
    EXPECT_EQ(dm->MaxValueCoin(), 99999 * 2);
    // The text contains a real line break, the result of turning a written backslash and n into
    // one when the Config is built.
    EXPECT_EQ(dm->Config()->HARD_MODE_ERROR_TEXT, "ステージ20をクリアすると\nハードモードが遊べるようになります");
    EXPECT_EQ(dm->getNumStages(), 40);

    auto user = std::make_shared<UserInfo>();
    // The master tables alone are not enough for IsDataReady; the user's record has to be there as
    // well.
    dm->UpdateData<UserInfo>(ApiDefine::user_info, user);
    EXPECT_TRUE(dm->IsDataReady());
    EXPECT_FALSE(dm->IsGetBottleMail());  // task 0 < 10
    // DataManager holds the same record as this pointer, so the change counts without another
    // UpdateData. 10 is the first task id at which the bottle mail opens.
    user->task_id = 10;
    EXPECT_TRUE(dm->IsGetBottleMail());
}

TEST_F(MasterDataTest, EveryConfigKeyHasASampleRow) {
    std::set<std::string> names;
    for (auto& row : nlohmann::json::parse(ReadFile(kSamples / "MasterServerConfig.json")))
        names.insert(row["name"].get<std::string>());
    // Checked in one direction: a row without a matching key is allowed, a key without a row is
    // not.
    for (std::string_view key : Config::Keys()) EXPECT_TRUE(names.count(std::string(key))) << key;
    // The fixed count makes a key that is added or removed show up here.
    EXPECT_EQ(Config::Keys().size(), 30u);
}

// A sample key that no field takes would be silently dropped; catch spelling slips.
TEST_F(MasterDataTest, EverySampleKeyIsAField) {
    for (const auto& t : DataManager::GetMasterDataList()) {
        const recordbind::RecordType* type = recordbind::FindRecordType(t.name);
        ASSERT_NE(type, nullptr) << t.name;
        std::set<std::string> fields;
        // The names come from the record's own field layout, which is what the JSON keys are
        // matched against.
        for (const auto& f : type->layout()->fields) fields.insert(std::string(f.name));
        auto rows = nlohmann::json::parse(ReadFile(kSamples / (std::string(t.name) + ".json")));
        // Stops at an empty table, because the loops below would pass without having checked a
        // key.
        ASSERT_TRUE(rows.is_array() && !rows.empty()) << t.name;
        for (const auto& row : rows)
            for (auto it = row.begin(); it != row.end(); ++it)
                EXPECT_TRUE(fields.count(it.key())) << t.name << "." << it.key();
    }
}

TEST_F(MasterDataTest, SampleTablesReferToEachOther) {
    ASSERT_TRUE(DataManager::Instance()->LoadMasterData());
    // The ids are gathered first, so the later loops can test a reference in any direction with a
    // simple lookup.
    std::set<int> cats, stories, copyrights, areas, mainStages, tutorials;
    for (auto& c : Rows<MasterCharacter>()) cats.insert(c->id);
    for (auto& s : Rows<MasterStory>()) stories.insert(s->id);
    for (auto& c : Rows<MasterCopyright>()) copyrights.insert(c->id);
    for (auto& a : Rows<MasterArea>()) areas.insert(a->id);
    for (auto& s : Rows<MasterStage>())
        if (s->category == 1) mainStages.insert(s->stage_id);
    for (auto& w : Rows<TutorialWindowMaster>()) tutorials.insert(w->id);
    copyrights.insert(0);

    EXPECT_EQ(cats.size(), 20u);
    for (int s = 1; s <= 30; ++s) EXPECT_TRUE(mainStages.count(s)) << "main stage " << s;
    for (int id : {6, 5, 1, 2}) EXPECT_TRUE(cats.count(id)) << "offline cat " << id;
    for (auto& c : Rows<MasterCharacter>()) {
        // A story id of 0 means the cat has no story.
        EXPECT_TRUE(c->story_id == 0 || stories.count(c->story_id)) << "cat " << c->id;
        EXPECT_TRUE(copyrights.count(c->copyright_id)) << "cat " << c->id;
    }
    int lastMain = 0;
    for (auto& t : Rows<MasterTask>()) {
        EXPECT_TRUE(stories.count(t->story_id)) << "task " << t->task_id;
        if (t->category == 1) {
            // The main tasks must appear in the file as 1, 2, 3 and so on, without a gap. Tasks of
            // other categories may stand between them, since they do not move lastMain.
            EXPECT_EQ(t->task_id, lastMain + 1);  // main tasks are done in id order
            lastMain = t->task_id;
        } else {
            // Outside the main category, event_id is the id of a cat.
            EXPECT_TRUE(cats.count(t->event_id)) << "cat task of " << t->event_id;
        }
    }
    EXPECT_GE(lastMain, 40);
    // Starting at -1 allows 0 for the first area. After that each value must be larger than the
    // one before, so two areas cannot end at the same task.
    int lastToTask = -1;
    for (auto& a : Rows<MasterArea>()) {
        EXPECT_GT(a->to_task_id, lastToTask);
        lastToTask = a->to_task_id;
    }
    for (auto& o : Rows<MasterMapobject>()) {
        EXPECT_TRUE(areas.count(o->area)) << "object " << o->id;
        // Equal ids would remove an object at the very task that places it, hence strictly less.
        EXPECT_LT(o->arrange_task_id, o->remove_task_id) << "object " << o->id;
        EXPECT_FALSE(o->file_name.empty());
    }
    for (auto& e : Rows<MasterCharacterEquipment>()) {
        // Master id 0 belongs to no cat and is accepted for backgrounds alone; with another id the
        // cat must exist.
        EXPECT_TRUE(e->master_id == 0 ? e->Kind() == EquipmentKind::BackGround : cats.count(e->master_id) > 0)
            << "equipment " << e->id;
        EXPECT_TRUE(copyrights.count(e->copyright_id));
    }
    for (auto& c : Rows<MasterCollection>()) EXPECT_TRUE(copyrights.count(c->copyright_id)) << "collection " << c->id;
    // Every tutorial kind has its window; stage tutorials sit on main stages.
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 300, 301, 302, 303, 304, 305, 306, 307, 308})
        EXPECT_TRUE(tutorials.count(k)) << "tutorial " << k;
    for (auto& w : Rows<TutorialWindowMaster>()) {
        // A stage id of 0 marks a window that is not tied to a stage.
        if (w->stage_id) {
            EXPECT_TRUE(mainStages.count(w->stage_id)) << "tutorial " << w->id;
        }
        // With the mask switched on, the pages and their mask positions are matched by index, so
        // both lists need the same length.
        if (w->isUseMask) {
            EXPECT_EQ(w->page_mask_pos.size(), w->page_content.size()) << "tutorial " << w->id;
        }
    }
    std::set<int> items;
    for (auto& i : Rows<MasterItem>()) items.insert(i->id);
    // The exact set is compared, so an extra item fails as well as a missing one.
    EXPECT_EQ(items, (std::set<int>{1, 2, 3, 4}));
    std::set<int> adverts;
    for (auto& a : Rows<MasterTaskAdvertisementSetting>()) adverts.insert(a->id);
    EXPECT_EQ(adverts, (std::set<int>{1, 2}));
    // Calling front() is allowed because a load that succeeded has refused empty tables.
    EXPECT_FALSE(Rows<MasterBottleMessageSample>().front()->master_bottle_message_sample.empty());
}

TEST_F(MasterDataTest, AMissingTableStopsTheLoadAndIsReported) {
    fs::path dir = CopySamples();
    // Removing a late table shows both halves of the rule: what came before it is stored, and what
    // follows is not reached.
    fs::remove(dir / "MasterCopyright.json");
    engine::LogCapture log;
    DataManager* dm = DataManager::Instance();
    EXPECT_FALSE(dm->LoadMasterData());
    EXPECT_FALSE(dm->isLoadedMasterData);
    // No Config is built from a load that broke off, although fifteen tables are already in.
    EXPECT_EQ(dm->Config(), nullptr);
    EXPECT_TRUE(dm->IsMasterDataLoadFailed());
    EXPECT_EQ(dm->MasterDataLoadError(), "MasterCopyright");
    EXPECT_TRUE(log.Contains("Master data not loaded: the table MasterCopyright"));
    auto stored = StoredTables();
    // A failed load is not rolled back. The tables read before the gap stay in the store, so code
    // must look at isLoadedMasterData and not at single lists.
    EXPECT_EQ(stored.size(), 15u);
    EXPECT_EQ(std::find(stored.begin(), stored.end(), "MasterTaskAdvertisementSetting"), stored.end());
}

// One case: the table to overwrite and the text to put in its file.
struct BadTable {
    const char* table;
    const char* text;
};
// Adds the parameter to the fixture, so each case gets its own setup, its own copy of the samples
// and its own cleanup.
class UnusableTable : public MasterDataTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(UnusableTable, StopsAtThatTable) {
    fs::path dir = CopySamples();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the load begins.
    std::ofstream(dir / (std::string(GetParam().table) + ".json")) << GetParam().text;
    DataManager* dm = DataManager::Instance();
    EXPECT_FALSE(dm->LoadMasterData());
    EXPECT_EQ(dm->MasterDataLoadError(), GetParam().table);
    EXPECT_FALSE(dm->isLoadedMasterData);
}

// The texts are, in order, an empty array, blanks only, an object instead of an array, an array
// that breaks off, and a bare number. Each must stop the load just as a missing file does.
INSTANTIATE_TEST_SUITE_P(Table, UnusableTable,
                         ::testing::Values(BadTable{"MasterStage", "[]"}, BadTable{"MasterStage", " \n\t "},
                                           BadTable{"MasterItem", R"({"id": 1})"},
                                           BadTable{"MasterArea", R"([{"id": 1},)"},
                                           BadTable{"ADVCharaMaster", "7"}),
                         [](const auto& info) {
                             // The index keeps the names apart, since MasterStage occurs twice:
                             // MasterStage_0 and MasterStage_1.
                             return std::string(info.param.table) + "_" + std::to_string(info.index);
                         });

TEST_F(MasterDataTest, ALaterLoadReplacesTheListsNotTheRecordsHeld) {
    DataManager* dm = DataManager::Instance();
    ASSERT_TRUE(dm->LoadMasterData());
    // Keeps a share of the first record, which must survive the replacement of its list.
    auto held = dm->GetDataList<MasterItem>()->front();
    const ::Config* firstConfig = dm->Config();
    // Has to come after the first load, which is meant to read the original samples.
    fs::path dir = CopySamples();
    std::ofstream(dir / "MasterItem.json") << R"([{"id": 9, "name": "新しいアイテム"}])";
    ASSERT_TRUE(dm->LoadMasterData());
    // The old record still says 1 while the new list holds 9. Code that keeps records across a
    // load goes on seeing the old values and has to ask for the list again.
    EXPECT_EQ(held->id, 1);
    ASSERT_EQ(dm->GetDataList<MasterItem>()->size(), 1u);
    EXPECT_EQ(dm->GetDataList<MasterItem>()->front()->id, 9);
    EXPECT_NE(dm->Config(), firstConfig);
}

// Routines need a component to run on; this empty one serves as the host.
class Runner : public engine::Behaviour {};

TEST_F(MasterDataTest, TheLoadingRoutineTakesAFramePerTable) {
    DataManager* dm = DataManager::Instance();
    // The optional separates three states: the callback has not come yet, it came with success, or
    // it came with failure.
    std::optional<bool> result;
    auto* runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
    engine::LogCapture log;
    runner->StartCoroutine(dm->LoadMasterDataFromAB([&](bool ok) { result = ok; }));
    // 17 frames are one short of the 18 tables, so the routine cannot be done. The two frames
    // after that cover the last table and the callback.
    Frames(17);
    EXPECT_FALSE(result.has_value());
    Frames(2);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_TRUE(dm->isLoadedMasterData);
    EXPECT_TRUE(log.Contains("\"quest_name\""));  // the routine logs the texts it stores
}

TEST_F(MasterDataTest, WithoutBundleReadingTheBundleModeReportsFailure) {
    DataManager* dm = DataManager::Instance();
    // Switches the source from the built-in resources to server bundles.
    dm->AssetBundleType = UseAssetType::Server_AssetBundle;
    std::optional<bool> result;
    auto* runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
    runner->StartCoroutine(dm->LoadMasterDataFromAB([&](bool ok) { result = ok; }));
    // More frames than there are tables, so a routine that went on after the failure would also
    // have ended by now.
    Frames(25);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_TRUE(dm->IsMasterDataLoadFailed());
    // MasterCharacter is the first table in the load order, so the routine gives up at once
    // instead of trying the others.
    EXPECT_EQ(dm->MasterDataLoadError(), "MasterCharacter");
}

TEST_F(MasterDataTest, MasterPaths) {
    EXPECT_EQ(LocalDataHolder::MASTER_PATH(), "GameMasterData_ja/");
    EXPECT_EQ(LocalDataHolder::master_assetbundle_name(), "assets/resources/gamemasterdata_ja.cat_asset.0");
    // The language is read at each call, so the change shows without a reload. The bundle name
    // takes it in lower case, while the picture folder keeps the capitals.
    engine::Settings::Set("language", "EN");
    EXPECT_EQ(LocalDataHolder::master_assetbundle_name(), "assets/resources/gamemasterdata_en.cat_asset.0");
    EXPECT_EQ(TutorialWindowMaster::img_root_path(), "images/banners_EN/guides");
}

// --- helpers of the master records -------------------------------------------------------

TEST_F(MasterDataTest, LookupHelpers) {
    engine::LogCapture log;
    // Before a load these helpers answer with an empty text, 0 or false, so screens that ask too
    // early do not fail.
    EXPECT_EQ(MasterCopyright::GetCopyright(1), "");  // table not loaded
    EXPECT_EQ(MasterCharacterExp::GetMasterExpByLv(2), 0);
    EXPECT_FALSE(ADVCharaMaster::IsChara("mike"));
    ASSERT_TRUE(DataManager::Instance()->LoadMasterData());
    EXPECT_EQ(MasterCharacterExp::GetMasterExpByLv(1), 0);
    EXPECT_EQ(MasterCharacterExp::GetMasterExpByLv(3), 30);
    // Cleared so that the message below can come only from the lookup of level 31, and not from
    // the one before the load.
    log.Clear();
    // Level 31 has no row. The 0 it gives equals the real answer for level 1, so the log is what
    // tells them apart.
    EXPECT_EQ(MasterCharacterExp::GetMasterExpByLv(31), 0);
    EXPECT_TRUE(log.Contains("Nothing this Lv Exp!"));
    EXPECT_EQ(MasterCopyright::GetCopyright(0), "");
    EXPECT_EQ(MasterCopyright::GetCopyright(1), "© Lumora Studio");
    EXPECT_EQ(MasterCopyright::GetCopyright(77), "");
    EXPECT_TRUE(ADVCharaMaster::IsChara("mike"));
    // Names are compared with their case.
    EXPECT_FALSE(ADVCharaMaster::IsChara("Mike"));
}

TEST_F(MasterDataTest, RecordViews) {
    TutorialWindowMaster w;
    w.page_content = {"a", "guide_task_01(png)"};
    // One row of three numbers for two pages, so both kinds of padding are exercised.
    w.page_mask_pos = {{1, 2, 3}};
    // The result has eleven numbers whatever the row holds: three given ones and eight zeros.
    // Readers can index it without checking its length.
    EXPECT_EQ(w.MaskPos(0), (std::vector<float>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A page without a row gives eleven zeros instead of reading past the end.
    EXPECT_EQ(w.MaskPos(1), std::vector<float>(11, 0.0f));
    EXPECT_FALSE(TutorialWindowMaster::IsImagePage(w.page_content[0]));
    // The ending "(png)" marks a page as a picture, and ImageName returns the text without it.
    EXPECT_TRUE(TutorialWindowMaster::IsImagePage(w.page_content[1]));
    EXPECT_EQ(TutorialWindowMaster::ImageName(w.page_content[1]), "guide_task_01");

    TutorialTextMaster t;
    t.textPage1 = "1";
    t.textPage3 = "3";
    // Counting stops at the first empty page. Page 2 is not set, so page 3 does not count and the
    // result is 1.
    EXPECT_EQ(t.PageCount(), 1);
    t.stage_id = 5;
    t.id = 4;
    EXPECT_FALSE(t.IsDown());
    // The mark is written to the preferences, not just to the record. Its key is made of the stage
    // id and then the record id, 5 and 4 here, so both must be set before the call.
    t.SetIsDown(true);
    EXPECT_EQ(engine::Prefs::GetInt("PuzzleTutorialData_5_4", 0), 1);
    EXPECT_TRUE(t.IsDown());

    struct LimitCase {
        int kind, master, limited;
    };
    // Kind 99 without a cat is the one free combination. Naming a cat (99/5) or having another
    // kind (1/0) is enough to limit the equipment.
    for (auto c : {LimitCase{99, 0, 0}, LimitCase{99, 5, 1}, LimitCase{1, 0, 1}, LimitCase{10, 3, 1}}) {
        MasterCharacterEquipment e;
        e.kind = c.kind;
        e.master_id = c.master;
        EXPECT_EQ(e.IsEquipmentCatLimit(), c.limited != 0) << c.kind << "/" << c.master;
    }
    MasterCharacter cat;
    cat.voice_pattern = 3;
    cat.motion_type = 1;
    // The record stores plain numbers and these views turn them into enum values, so the numbers
    // in the tables must keep matching the enums.
    EXPECT_EQ(cat.CatVoice(), CatVoice::Kitten);
    EXPECT_EQ(cat.MotionType(), Motion3DType::Kitty);
}

// --- server settings ------------------------------------------------------------------------

std::shared_ptr<MasterServerConfig> Row(const char* name, const char* value) {
    auto r = std::make_shared<MasterServerConfig>();
    r->name = name;
    r->value = value;
    return r;
}

TEST(ConfigTest, RowsToSettings) {
    engine::LogCapture log;
    // Eleven rows for one Config, each showing a different parsing rule. USER_MAX_HEART is 5, then
    // 7, and the lower-case row with 9 is passed over as an unknown name.
    Config c({Row("USER_MAX_HEART", "5"), Row("user_max_heart", "9"), Row("USER_MAX_HEART", "7"),
              Row("CREDIT_MAX_PAY", "12x"), Row("CREDIT_MAX_FREE", " -40 "), Row("SCORE_MAX", ""),
              Row("HARD_MODE_STAGE_ID", "+20"), Row("HARD_MODE_ERROR_TEXT", "一行目\\n二行目"), Row("UNKNOWN", "1"),
              Row("PUZZLE_RESET_SCORE_COIN", "50"), Row("PUZZLE_RESET_SCORE_COIN", "abc")});
    EXPECT_EQ(c.USER_MAX_HEART, 7);  // the last row of a name wins; names match exactly
    EXPECT_EQ(c.CREDIT_MAX_PAY, 0);  // a bad value loses only its own row
    // Blanks around a number are dropped and a minus sign is kept.
    EXPECT_EQ(c.CREDIT_MAX_FREE, -40);
    EXPECT_EQ(c.SCORE_MAX, 0);
    // A leading plus sign is accepted.
    EXPECT_EQ(c.HARD_MODE_STAGE_ID, 20);
    // The row holds a backslash followed by the letter n, two characters, which become one real
    // line break.
    EXPECT_EQ(c.HARD_MODE_ERROR_TEXT, "一行目\n二行目");
    // "abc" is refused, so the earlier 50 stays. A later row wins only when its value can be read.
    EXPECT_EQ(c.PUZZLE_RESET_SCORE_COIN, 50);
    EXPECT_EQ(c.MAID_APEAER_TASK_ID, 0);  // no row: the maid is there from the start
    // A value that cannot be read is logged with its name, while an unknown name is passed over
    // silently, so the server can send settings this program does not use.
    EXPECT_TRUE(log.Contains("CREDIT_MAX_PAY"));
    EXPECT_FALSE(log.Contains("UNKNOWN"));
}

}  // namespace
