// The cat record: names in texts, take-along and mood rules, the bonus arithmetic.
#include "CatFixture.h"

#include "engine/text/Localization.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/master/MasterCollection.h"
#include "game/data/store/DataTableUtil.h"
#include "game/data/requests/ObjData.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/island/CharacterLevelData.h"

namespace {

// Checks the rules of the cat record on lists placed directly in the data manager. The static
// look-ups read whatever lists are stored at the time of the call, so each test first stores or
// deletes a list and then asks. Bonuses are kept in hundredths of a percent and rounded to whole
// percents late or early depending on the method, which is what the arithmetic tests pin down. The
// remaining tests cover names in texts, shop cats and the binding of server keys.
class CharacterListTest : public CatFixture {};

TEST_F(CharacterListTest, PercentRoundsTheSinglePrecisionHundredthsHalfToEven) {
    struct Row {
        int hundredths;
        int percent;
    };
    // An exact half goes to the even neighbour: 150 is 1.5 and gives 2, and 250 is 2.5 and gives 2
    // as well. 51 is just over a half and gives 1.
    for (Row r : {Row{0, 0}, {49, 0}, {50, 0}, {51, 1}, {75, 1}, {100, 1}, {125, 1}, {150, 2}, {250, 2},
                  {300, 3}, {350, 4}, {450, 4}, {500, 5}, {-150, -2}})
        EXPECT_EQ(CharacterList::PercentOf(r.hundredths), r.percent) << r.hundredths;
}

TEST_F(CharacterListTest, BonusAddsMoodLevelAndWornItemsEachRoundedFirst) {
    DM()->SetDataList<MasterCharacterEquipment>({Equip(1, 1, 3, 1, 50), Equip(2, 2, 3, 1, 150), Equip(3, 3, 3, 1, 250),
                                                 Equip(4, 4, 3, 1, 300), Equip(5, 10, 3, 1, 350)});
    struct Row {
        const char* name;
        int level;
        int mood;
        // Status 2 means worn and is the one that counts; 0 and 1 add nothing.
        std::vector<std::pair<int, int>> items;  // equipment id, status
        int bonus;
    };
    // In the last row the mood gives 5, two levels above the first give 2, and the items 150, 300
    // and 350 give 2, 3 and 4, together 16. Rounding the items' sum of 800 would give 8 instead of
    // 9.
    const std::vector<Row> rows = {
        {"level 1, common mood, nothing worn", 1, 0, {}, 0},
        {"good mood: 500 is 5 %", 1, 10, {}, 5},
        {"a mood value other than 10 earns nothing", 1, 5, {}, 0},
        {"level 4: the rounded 1 % three times", 4, 0, {}, 3},
        {"worn 50 adds 0", 1, 0, {{1, 2}}, 0},
        {"worn 150 adds 2", 1, 0, {{2, 2}}, 2},
        {"worn 250 adds 2", 1, 0, {{3, 2}}, 2},
        {"50 + 150 + 250 worn: 0 + 2 + 2, not round(4.5)", 1, 0, {{1, 2}, {2, 2}, {3, 2}}, 4},
        {"new and not-worn items add nothing", 1, 0, {{2, 0}, {3, 1}}, 0},
        {"a worn costume counts like any slot", 1, 0, {{5, 2}}, 4},
        {"everything together", 3, 10, {{2, 2}, {4, 2}, {5, 2}}, 5 + 2 + 2 + 3 + 4},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Cat 4 is owned as well, so its worn item tests that items are picked by cat.
        DM()->SetDataList<CharacterList>({Cat(3, "シロ", r.level, r.mood), Cat(4)});
        DataManager::List<CharacterEquipListData> owned;
        for (auto [id, status] : r.items) owned.push_back(Owned(3, id, status));
        owned.push_back(Owned(4, 4, 2));  // another cat's worn item never counts
        DM()->SetDataList<CharacterEquipListData>(owned);
        EXPECT_EQ(CharacterList::ValueCharaBonus<int>(3), r.bonus);
    }
    EXPECT_EQ(CharacterList::ValueCharaBonus<int>(9), 0) << "a cat not owned";
    DM()->DeleteList<CharacterList>();
    EXPECT_EQ(CharacterList::ValueCharaBonus<int>(3), 0) << "no cat list";
    // Cat 4's worn item of 300 is still stored here, yet without the cat list it adds nothing.
    EXPECT_EQ(CharacterList::ValueAddEquipBonus(4), 0) << "no cat list";
}

TEST_F(CharacterListTest, EquipBonusIsTheRawSumOfWornItems) {
    DM()->SetDataList<MasterCharacterEquipment>({Equip(1, 1, 3, 1, 50), Equip(2, 2, 3, 1, 150), Equip(3, 3, 3, 1, 250)});
    DM()->SetDataList<CharacterList>({Cat(3)});
    // Items 1 and 2 are worn and make 50 + 150 = 200. Item 3 is owned but not worn, and item 77
    // has no master row.
    DM()->SetDataList<CharacterEquipListData>({Owned(3, 1, 2), Owned(3, 2, 2), Owned(3, 3, 1), Owned(3, 77, 2)});
    EXPECT_EQ(CharacterList::ValueAddEquipBonus(3), 200) << "hundredths, not rounded; an unknown item adds 0";
}

TEST_F(CharacterListTest, MoodBonusAndTakeAlongRules) {
    auto cat = Cat(1);
    EXPECT_EQ(cat->ValueAddBonus(), 0);
    // The value 10 stands for the good mood and is worth 500 hundredths, that is 5 percent.
    cat->bonus_level = 10;
    EXPECT_EQ(cat->ValueAddBonus(), 500);
    EXPECT_EQ(cat->Mood(), CatMoodKind::Good);

    struct Row {
        int status;
        bool choise;
        bool take;
    };
    // Both conditions are needed: the cat is at home (status 1) and it is chosen. A chosen cat
    // with another status is not taken along.
    for (Row r : {Row{1, true, true}, {1, false, false}, {2, true, false}, {3, true, false}, {0, true, false}}) {
        cat->status = r.status;
        cat->is_choise = r.choise;
        EXPECT_EQ(cat->IsTakeCat(), r.take) << "status " << r.status << " is_choise " << r.choise;
    }
}

TEST_F(CharacterListTest, PlaceholdersTakeTheOwnedNameElseTheMasterName) {
    // Cat 3 appears twice to show that repeats are replaced too. The padded id 003 is not read as
    // 3, so that placeholder stays as it is.
    const std::string text = "#cat_3name#と#cat_1name#、#cat_3name#。#cat_003name#";
    DM()->DeleteList<CharacterList>();
    EXPECT_EQ(CharacterList::FetchCatName(text), "シロとミケ、シロ。#cat_003name#") << "no cat list: master names";

    auto shiro = Cat(3, "ユキ");
    // Cat 1 is not in the owned list, so its name still comes from the master table.
    DM()->SetDataList<CharacterList>({shiro});
    EXPECT_EQ(CharacterList::FetchCatName(text), "ユキとミケ、ユキ。#cat_003name#");
    shiro->name = "ゆきだるま";  // a rename reaches the stored record
    EXPECT_EQ(CharacterList::FetchCatName(text), "ゆきだるまとミケ、ゆきだるま。#cat_003name#");
    EXPECT_EQ(CharacterList::FetchCatName("#cat_99name#"), "#cat_99name#") << "no master row";

    // Collection names go through the same substitution.
    auto collection = std::make_shared<MasterCollection>();
    collection->id = 901;
    collection->name = "#cat_3name#のアルバム";
    // The stored rows are copied and extended, so that storing the list again keeps the existing
    // collections.
    auto rows = *DM()->GetDataList<MasterCollection>();
    rows.push_back(collection);
    DM()->SetDataList<MasterCollection>(rows);
    EXPECT_EQ(ObjData::GetCollectionName(901), "ゆきだるまのアルバム");
}

TEST_F(CharacterListTest, DisplayNameIsTheLocalisedTermWhenThereIsOne) {
    // The table has one term; たま is not in it and must come back unchanged.
    ASSERT_TRUE(engine::text::Localization::LoadTable("en", R"({"terms": {"ミケ": "Calico"}})"));
    ASSERT_TRUE(engine::text::Localization::SetCurrentLanguageCode("en"));
    EXPECT_EQ(Cat(1, "ミケ")->Name(), "Calico");
    EXPECT_EQ(Cat(1, "たま")->Name(), "たま");
    // The language and its table are shared by the whole program, so they are put back before
    // other tests run.
    engine::text::Localization::Reset();
}

TEST_F(CharacterListTest, BuyableCatLeftWhileAShopCatIsNotOwned) {
    DM()->DeleteList<CharacterList>();
    EXPECT_FALSE(CharacterList::IsBuyChara()) << "no cat list";
    DataManager::List<CharacterList> owned;
    // Owning exactly the cats marked for sale is the case where nothing is left to buy.
    const auto masters = DM()->GetDataList<MasterCharacter>();
    for (const auto& row : *masters)
        if (row->flag_buy == 1) owned.push_back(Cat(row->id));
    DM()->SetDataList<CharacterList>(owned);
    EXPECT_FALSE(CharacterList::IsBuyChara()) << "every shop cat owned";
    // Giving up one of them is enough to turn the answer around. This needs at least one shop cat
    // in the master table.
    owned.pop_back();
    DM()->SetDataList<CharacterList>(owned);
    EXPECT_TRUE(CharacterList::IsBuyChara());
    // One shop cat is still not owned here, so the false below is due to the missing master table
    // alone.
    DM()->DeleteList<MasterCharacter>();
    EXPECT_FALSE(CharacterList::IsBuyChara()) << "no master table";
}

TEST_F(CharacterListTest, RecordBindsTheServerKeysIncludingTheCostume) {
    // Each value differs from a default, so a key that was not bound would show. The record is
    // chosen but away (status 2), which is why it is not taken along.
    auto rows = *DataTableUtil::ParseListFromText<CharacterList>(
        R"([{"master_id": 4, "name": "トラ", "status": 2, "level": 3, "costume_id": 28, "is_choise": true,
             "status_puzzle_chara": 11, "bonus_level": 10}])");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->costume_id, 28);
    EXPECT_EQ(rows[0]->CatStatus(), CatStatus::Adventure);
    EXPECT_EQ(rows[0]->TakeStatus(), LumoraProject::CatSnackStatus::IN_ROCK);
    EXPECT_FALSE(rows[0]->IsTakeCat());
    EXPECT_EQ(CharacterLevelData().Description, "キャラクター レベルアプ データ");
}

}  // namespace
