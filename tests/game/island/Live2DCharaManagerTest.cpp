// The character display: which requests load, reuse or leave the model, costumes and
// cut-ins, the fallback row, hiding, the one-frame-in-four updates and the dress on load.
#include "CatFixture.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/chara2d/CharaLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/island/dress/CharaDressedManager.h"
#include "game/island/dress/Live2DCharaManager.h"
#include "game/island/dress/Live2DDressedParam.h"

namespace {

// Spawns the map's character display from its prefab over a store of two owned cats, then checks
// which model object and file each animation request leaves shown. SetUp fills the cat and
// worn-item lists before it calls Init on the display. The lists in the data manager are the
// shared state: a test edits or replaces them and then asks again, and the next request or costume
// lookup shows the effect.
class Live2DCharaManagerTest : public CatFixture {
protected:
    Live2DCharaManager* display = nullptr;

    void SetUp() override {
        CatFixture::SetUp();
        DM()->SetDataList<CharacterList>({Cat(1), Cat(3, "シロ")});
        DM()->SetDataList<CharacterEquipListData>({});
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load<engine::Prefab>("Chara2D/Live2DDisplay_Map"),
                                                     nullptr, false);
        ASSERT_NE(go, nullptr);
        display = go->GetComponent<Live2DCharaManager>();
        ASSERT_NE(display, nullptr);
        display->Init();
    }
    // The model file behind the shown model.
    std::string ShownModel() const {
        // With no model shown this gives an empty string, so a path check fails with a readable
        // message instead of following a null pointer.
        auto* m = display->CubismModel();
        return m && m->model ? m->model->path : std::string();
    }
    // Edits the stored row in place, so the cat must already be in the list. The second argument
    // is the id of an equipment row, not the costume number: 21 leads to costume 1 for cat 3.
    static void Wear(int cat, int costumeEquipmentID) {
        DM()->GetDataFromList<CharacterList>([cat](const CharacterList& c) { return c.master_id == cat; })->costume_id =
            costumeEquipmentID;
    }
};

TEST_F(Live2DCharaManagerTest, RequestsLoadReuseOrLeaveTheModel) {
    EXPECT_EQ(Live2DCharaManager::Instance(), display);
    display->PlayAni("idle", std::nullopt);
    display->PlayAni("idle", "-1");
    EXPECT_EQ(display->Model(), nullptr);
    EXPECT_EQ(display->PlayingAniName(), "") << "requests without a character change nothing";
    EXPECT_TRUE(display->IsHide()) << "nothing shown counts as hidden";

    display->PlayAni("idle", "3");
    // Kept to tell reuse from reload: a reloaded model could have the same path, but not the same
    // object while this one is alive.
    engine::GameObject* first = display->Model();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ShownModel(), "Chara2D/Models/cat_003");
    EXPECT_EQ(first->transform()->parent(), display->transform());
    EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(0, 0, 2));
    EXPECT_EQ(first->layer, engine::chara2d::kLayer);
    EXPECT_EQ(display->CubismModel()->FindPart("head")->layer, engine::chara2d::kLayer) << "the whole model";
    EXPECT_EQ(display->PlayingAniName(), "idle");

    display->PlayAni("skill_idle", "3");
    EXPECT_EQ(display->Model(), first) << "the same cat and costume keep their model";
    EXPECT_EQ(display->PlayingAniName(), "skill_idle");

    display->PlayAni("sad1", std::nullopt);
    display->PlayAni("sad1", "-1");
    EXPECT_EQ(display->Model(), first);
    EXPECT_EQ(display->PlayingAniName(), "skill_idle");

    display->Hide();
    EXPECT_TRUE(display->IsHide());
    display->PlayAni("idle", "3");
    EXPECT_FALSE(display->IsHide()) << "a request with a character shows it again";

    Wear(3, 21);  // シロの着ぐるみ: costume number 1
    display->PlayAni("idle", "3");
    EXPECT_EQ(ShownModel(), "Chara2D/Models/cat_003_01");
    EXPECT_EQ(display->CostumeID(), 1);
    // 103 has no row of its own in the list. It resolves to cat 3, whose costume number 1 gives
    // the ending _01.
    display->PlayAni("cat cutin", "103");
    EXPECT_EQ(ShownModel(), "Chara2D/Models/cat_003_cutin_01") << "a cut-in wears its cat's costume";

    engine::LogCapture log;
    // 77 is not owned, so cat 1's model is shown, yet the display goes on reporting the id it was
    // asked for.
    display->PlayAni("idle", "77");
    EXPECT_TRUE(log.Contains("Live2DCharaManager Error : live2d cat 'id:77' not exist... (use id 1 instead for test)"));
    EXPECT_EQ(ShownModel(), "Chara2D/Models/cat_001");
    EXPECT_EQ(display->CharaID(), "77");
}

TEST_F(Live2DCharaManagerTest, CostumeNumbersComeFromTheOwnedCatsCostumeRow) {
    Wear(3, 21);
    struct Row {
        const char* id;
        int costume;
    };
    // Cat 3 and its cut-in id 103 share one costume row. Cat 1 wears none, and 5 is not owned. An
    // id must be a number as a whole: "3x" gives 0 and is not read as 3.
    for (Row r : {Row{"3", 1}, {"103", 1}, {"1", 0}, {"5", 0}, {"", 0}, {"abc", 0}, {"3x", 0}})
        EXPECT_EQ(Live2DCharaManager::GetCatCostumeID(r.id), r.costume) << r.id;
    Wear(3, 9999);
    EXPECT_EQ(Live2DCharaManager::GetCatCostumeID("3"), 0) << "no such equipment row";
    // Has to come last, because Wear needs the list to find its row.
    DM()->DeleteList<CharacterList>();
    EXPECT_EQ(Live2DCharaManager::GetCatCostumeID("3"), 0) << "no cat list";
}

TEST_F(Live2DCharaManagerTest, TheModelUpdatesOneFrameInFour) {
    display->PlayAni("idle", "1");
    auto* model = display->CubismModel();
    ASSERT_NE(model, nullptr);
    std::vector<int> counts;
    std::vector<bool> on;
    // Nine frames cover two full rounds of four and the start of a third, so the wrap back to 0 is
    // seen twice.
    for (int i = 0; i < 9; ++i) {
        Frames(1);
        counts.push_back(display->FrameCount());
        on.push_back(model->enabled());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1}));
    // The model is enabled just on the frames whose count is 0, here the fourth and the eighth.
    EXPECT_EQ(on, (std::vector<bool>{false, false, false, true, false, false, false, true, false}));
}

TEST_F(Live2DCharaManagerTest, ALoadedCatWearsItsWornItemsAtOnce) {
    // The last argument is the wearing state: 2 is worn, 1 is owned but not worn.
    DM()->SetDataList<CharacterEquipListData>({Owned(3, 15, 2), Owned(3, 16, 1)});  // ribbon worn, glasses not
    // SetUp ran Init with an empty worn list, so it is repeated with the new rows in place before
    // the model loads.
    display->Init();
    display->PlayAni("idle", "3");
    auto* model = display->CubismModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetParameter("Param_Item_003_001_001"), 1.0f);
    EXPECT_EQ(model->GetParameter("Param_Item_003_002_001"), 0.0f);
    EXPECT_TRUE(model->IsPartShown("item_head_001"));
    EXPECT_FALSE(model->IsPartShown("item_face_001"));

    // A worn set from a server answer re-dresses the shown model.
    CharacterEquipData answer;
    // Only the face slot is filled. The answer is the complete worn set and not an addition, so
    // the ribbon comes off as the glasses go on.
    answer.master_id = 3;
    answer.face_id = 16;
    display->ChangeDress(answer);
    EXPECT_EQ(model->GetParameter("Param_Item_003_001_001"), 0.0f);
    EXPECT_TRUE(model->IsPartShown("item_face_001"));
}

TEST_F(Live2DCharaManagerTest, DressParametersTheModelLacksAreLoggedAndTheRestSet) {
    display->PlayAni("idle", "3");
    auto* param = display->Model()->GetComponent<Live2DDressedParam>();
    ASSERT_NE(param, nullptr);
    engine::LogCapture log;
    // The unknown name comes first, to show that a failed Set does not keep the next one from
    // reaching the model.
    param->Set("Param_Item_009_001_001", true);
    param->Set("Param_Item_003_003_001", true);
    EXPECT_TRUE(log.Contains("can't find param name is 'Param_Item_009_001_001' on '"));
    EXPECT_EQ(display->CubismModel()->GetParameter("Param_Item_003_003_001"), 1.0f);

    // Without a model to bind to, Init returns false and logs the object's name.
    auto* bare = engine::GameObject::Create("no model")->AddComponent<Live2DDressedParam>();
    EXPECT_FALSE(bare->Init());
    EXPECT_TRUE(log.Contains("no character model on or above 'no model'"));
}

}  // namespace
