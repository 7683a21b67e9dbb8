// The dress-up tables: one parameter per listed slot item, worn ones at 1, under the cat
// and its cut-in; previews; story models by their character names.
#include "CatFixture.h"

#include "engine/assets/Resources.h"
#include "engine/chara2d/CharaModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/island/dress/CharaDressedManager.h"
#include "game/island/dress/Live2DDressedParam.h"

namespace {

// Fills the store with lists small enough to work out each expected table by hand. A parameter
// name holds cat, kind and obj_id, so Equip(2, 1, 3, 2) becomes Param_Item_003_001_002.
class CharaDressedManagerTest : public CatFixture {
protected:
    CharaDressedManager* manager = nullptr;
    void SetUp() override {
        CatFixture::SetUp();
        // Cat 3: two head items (obj 1 and 2), one of each other slot, a costume, a
        // wallpaper of its own and one for every cat; cat 4 has one head item.
        DM()->SetDataList<MasterCharacterEquipment>(
            {Equip(1, 1, 3, 1), Equip(2, 1, 3, 2), Equip(3, 2, 3, 1), Equip(4, 3, 3, 1), Equip(5, 4, 3, 1),
             Equip(6, 5, 3, 1), Equip(7, 6, 3, 1), Equip(8, 10, 3, 1), Equip(9, 99, 3, 5), Equip(10, 99, 0, 1),
             Equip(11, 1, 4, 1)});
        DM()->SetDataList<CharacterList>({Cat(3), Cat(4)});
        // Item 3 is really kind 2 and status 2 would mean worn. With the kind overwritten it fits
        // no slot, so Param_Item_003_002_001 has to stay 0.
        auto odd = Owned(3, 3, 2);
        odd->kind = 7;  // a kind without a slot
        // Status 2 is worn and 1 is only owned, so of cat 3's slot items just item 2 counts. The
        // last record gives cat 4's item 11 to cat 9, which is not in the cat list.
        DM()->SetDataList<CharacterEquipListData>(
            {Owned(3, 2, 2), Owned(3, 3, 1), Owned(3, 8, 2), Owned(3, 9, 2), odd, Owned(9, 11, 2)});
        // Init is left to the tests, so that they can change the store or start a log capture
        // first.
        manager = engine::GameObject::Create("display")->AddComponent<CharaDressedManager>();
    }
    // The full table of cat 3: its seven slot items at 0, then the given ones on top. Tests
    // compare whole maps, so a missing or an extra parameter fails too.
    static std::map<std::string, int> Expected(std::initializer_list<std::pair<const std::string, int>> worn) {
        std::map<std::string, int> t = {{"Param_Item_003_001_001", 0}, {"Param_Item_003_001_002", 0},
                                        {"Param_Item_003_002_001", 0}, {"Param_Item_003_003_001", 0},
                                        {"Param_Item_003_004_001", 0}, {"Param_Item_003_005_001", 0},
                                        {"Param_Item_003_006_001", 0}};
        for (auto& [k, v] : worn) t[k] = v;
        return t;
    }
};

TEST_F(CharaDressedManagerTest, EverySlotItemIsAParameterAndTheWornOnesAreOn) {
    // The capture has to exist before Init, which logs the unknown kind while it builds the
    // tables.
    engine::LogCapture log;
    manager->Init();
    EXPECT_EQ(CharaDressedManager::Instance(), manager);
    EXPECT_EQ(log.Count("Unknown Kind!"), 1);
    const auto* table = manager->GetParam(3);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(*table, Expected({{"Param_Item_003_001_002", 1}})) << "no parameter for the costume or wallpapers";
    // The cut-in table is keyed by the cat id plus 100, so cat 3 is also found under 103.
    ASSERT_NE(manager->GetParam(103), nullptr);
    EXPECT_EQ(*manager->GetParam(103), *table) << "the cut-in model wears the same";
    EXPECT_EQ(*manager->GetParam(4), (std::map<std::string, int>{{"Param_Item_004_001_001", 0}}))
        << "an item record of a cat not owned counts for nobody";
    EXPECT_EQ(manager->GetParam(0), nullptr) << "wallpapers of every cat make no table";
    // Each number is padded to three digits but never cut: 3 gives 003 and 1234 stays 1234.
    EXPECT_EQ(CharaDressedManager::PartName(3, 1, 2), "Param_Item_003_001_002");
    EXPECT_EQ(CharaDressedManager::PartName(12, 10, 1234), "Param_Item_012_010_1234");
}

TEST_F(CharaDressedManagerTest, APreviewStaysInMemoryUntilTheStoreIsReadAgain) {
    manager->Init();
    CharacterEquipData preview;
    preview.master_id = 3;
    // face_id takes an equipment id, not an obj_id: item 3 is kind 2 with obj 1, hence
    // Param_Item_003_002_001 below. The stored head item goes back to 0 during the preview.
    preview.face_id = 3;
    manager->ChangeDress(preview);
    EXPECT_EQ(*manager->GetParam(3), Expected({{"Param_Item_003_002_001", 1}})) << "wearing only the previewed item";
    EXPECT_EQ(*manager->GetParam(103), *manager->GetParam(3));
    manager->ResetDressedData();
    EXPECT_EQ(*manager->GetParam(3), Expected({{"Param_Item_003_001_002", 1}}));
}

// The lists are removed one after another and stay removed, and the same manager runs Init again
// each time, so tables left from the run before would show up here.
TEST_F(CharaDressedManagerTest, MissingDataGivesEmptyTables) {
    DM()->DeleteList<CharacterEquipListData>();
    manager->Init();
    EXPECT_EQ(*manager->GetParam(3), Expected({})) << "no item records: nothing worn";
    DM()->DeleteList<CharacterList>();
    manager->Init();
    EXPECT_EQ(*manager->GetParam(3), Expected({})) << "no cat list: nothing worn";
    // The parameter names come from the master rows. Without them there is no table at all, unlike
    // the tables of zeros above.
    DM()->DeleteList<MasterCharacterEquipment>();
    manager->Init();
    EXPECT_EQ(manager->GetParam(3), nullptr);
    EXPECT_TRUE(manager->m_DressedData.Cats.empty());
}

TEST_F(CharaDressedManagerTest, StoryCharacterNamesGiveTheirCat) {
    struct Row {
        const char* name;
        bool isCat;
        int id;
    };
    // The two checks differ: a name can count as a cat's and still give no id. The id needs a
    // comma after the number, with at most one underscore suffix before it, so cat005_02,normal
    // gives 5 but cat005_02_03,x gives -1.
    for (Row r : {Row{"cat005,normal", true, 5}, {"cat005_02,normal", true, 5}, {"cat012,a,b", true, 12},
                  {"cat005", true, -1}, {"cat005_02_03,x", true, -1}, {"catabc,x", true, -1}, {"cat,x", true, -1}, {"cat", false, -1},
                  {"dog001,x", false, -1}}) {
        EXPECT_EQ(CharaDressedManager::IsCatName(r.name), r.isCat) << r.name;
        if (r.isCat) {
            EXPECT_EQ(CharaDressedManager::GetCatIDFromAdvCharaName(r.name), r.id) << r.name;
        }
    }
}

TEST_F(CharaDressedManagerTest, AStoryModelOfACatIsDressedBelowItsRoot) {
    // Only item 16 is owned and worn. It is kind 2 with obj 1, so it drives
    // Param_Item_003_002_001.
    DM()->SetDataList<MasterCharacterEquipment>({Equip(15, 1, 3, 1), Equip(16, 2, 3, 1)});
    DM()->SetDataList<CharacterEquipListData>({Owned(3, 16, 2)});
    manager->Init();
    auto model = engine::Resources::Load<engine::chara2d::CharaModelData>("Chara2D/Models/cat_003");
    ASSERT_NE(model, nullptr);
    engine::GameObject* holder = engine::GameObject::Create("story character");
    auto* m = engine::chara2d::CharaModel::Create(model, holder->transform(), "cat003");
    m->gameObject()->AddComponent<Live2DDressedParam>();
    // The call gets the holder, not the model, so the dressing component has to be found among its
    // children. The name cat003_01,smile leads to the table of cat 3.
    manager->OnADVLive2DObjLoad("cat003_01,smile", holder);
    EXPECT_EQ(m->GetParameter("Param_Item_003_002_001"), 1.0f);
    EXPECT_TRUE(m->IsPartShown("item_face_001"));
    manager->OnADVLive2DObjLoad("cat003", holder);  // no "," : left alone
    manager->OnADVLive2DObjLoad("maid,smile", holder);
}

}  // namespace
