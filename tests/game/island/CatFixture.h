/*
 * Loads the master data before each test and builds single records for it. Cat and Owned make the
 * player's records and Equip a master row; the test puts them into the DataManager itself, as none
 * of the builders stores its result. Owned reads the stored equipment rows, so a test that
 * replaces those rows does it before calling Owned.
 */
#pragma once
// The real master tables and settings (PUZZLE_LEVEL_BONUS_RATE 500,
// PUZZULE_CHARA_TARGET_SCORE_RATE 100) with small owned-cat and owned-item fixtures.
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "support/HeadlessTest.h"

#include <memory>
#include <string>

class CatFixture : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        DataManager* dm = DataManager::Instance();
        dm->Init();
        // A failed load ends only this SetUp; the rest of a derived SetUp still runs.
        ASSERT_TRUE(dm->LoadMasterData()) << dm->MasterDataLoadError();
    }

    static DataManager* DM() { return DataManager::Instance(); }

    static std::shared_ptr<CharacterList> Cat(int id, std::string name = "", int level = 1, int mood = 0) {
        auto c = std::make_shared<CharacterList>();
        c->master_id = id;
        c->name = std::move(name);
        c->level = level;
        c->bonus_level = mood;
        c->status = 1;
        return c;
    }
    // The kind is copied from the master row with this equipment id. When no row matches, kind
    // keeps the value the new record started with.
    static std::shared_ptr<CharacterEquipListData> Owned(int cat, int equipmentID, int status) {
        auto e = std::make_shared<CharacterEquipListData>();
        e->master_id = cat;
        e->equipment_id = equipmentID;
        e->status = status;
        if (auto m = DM()->GetDataFromList<MasterCharacterEquipment>(
                [equipmentID](const MasterCharacterEquipment& r) { return r.id == equipmentID; }))
            e->kind = m->kind;
        return e;
    }
    // A cat of 0 makes a row that belongs to every cat.
    static std::shared_ptr<MasterCharacterEquipment> Equip(int id, int kind, int cat, int objID, int bonus = 0,
                                                           int flagDisplay = 1) {
        auto m = std::make_shared<MasterCharacterEquipment>();
        m->id = id;
        m->kind = kind;
        m->master_id = cat;
        m->obj_id = objID;
        m->score_bonus = bonus;
        m->flag_display = flagDisplay;
        m->name = "item" + std::to_string(id);
        m->condition_type = 1;
        return m;
    }
};
