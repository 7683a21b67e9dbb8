// Dressing a cat against the fake server: the tab, a tap that sends character_equip, the
// display re-dressed and the tab rebuilt; screenshots of the tab before and after and of
// the puzzle's cat (LUMORA_CATS_SHOTS names a folder to write them to).
#include "tests/game/data/net/HttpTestSupport.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoSystem.h"
#include "game/data/requests/Connections.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "game/island/dress/CatDressedTable.h"
#include "game/island/dress/DressItem.h"
#include "game/island/dress/Live2DCharaManager.h"
#include "game/meta/MapCatDetailWindow.h"

#include <cstdlib>

namespace {

// Runs dressing from the tap to the server and back. SetUp signs a user up, loads the map data and
// builds the scene with its window manager and the cat display. The test then taps items in the
// dress tab, lets the requests settle and compares three places: the parameters that were sent,
// the shown model and the rebuilt tab. The order in SetUp matters, as the windows and the display
// work on data loaded before them.
class DressFlowTest : public ServerTest {
protected:
    BaseUIManager* ui = nullptr;
    Live2DCharaManager* display = nullptr;

    void SetUp() override {
        ServerTest::SetUp();
        // A fixed server time keeps the result independent of the day the test runs.
        server->Control({{"settings", {{"server_date_time", "2019-05-01 12:00:00"}}}});
        ASSERT_TRUE(DM()->LoadMasterData());
        SignUpAndLoadUser();
        bool loaded = false;
        Connections().GetDataInMapFirst([&](std::shared_ptr<UserInfo>, bool) { loaded = true; });
        ASSERT_TRUE(Settle());
        // Without the list of owned items the tab would have nothing to tap.
        ASSERT_TRUE(DM()->IsListExist<CharacterEquipListData>());
        engine::GameObject* scene = engine::Instantiate(engine::Resources::Load<engine::Prefab>("Scenes/StageTest"));
        ui = scene->GetComponentInChildren<BaseUIManager>();
        ASSERT_NE(ui, nullptr);
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::Load<engine::Prefab>("Chara2D/Live2DDisplay_Map"), nullptr, false);
        display = go->GetComponent<Live2DCharaManager>();
        display->Init();
        Frames(2);
    }
    // The capture has to be requested before the frame it records. The frame runs in any case, so
    // the test takes the same steps with and without a folder to write to.
    static void Shot(const std::string& name) {
        engine::VideoSystem::RequestCapture();
        Frames(1);
        if (const char* dir = std::getenv("LUMORA_CATS_SHOTS"))
            engine::VideoSystem::SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }
    // Samples every eighth pixel both ways, so more than 100 opaque samples stand for an area of
    // roughly 6400 pixels. A few stray pixels do not count as a cat.
    static bool Drawn(const std::shared_ptr<engine::RenderTexture>& rt) {
        int opaque = 0;
        for (int y = 0; y < rt->height(); y += 8)
            for (int x = 0; x < rt->width(); x += 8) opaque += rt->ReadPixel(x, y).a > 0.5f;
        return opaque > 100;
    }
};

TEST_F(DressFlowTest, TappingAnOwnedItemWearsItOnTheServerAndOnTheShownCat) {
    auto* window = ui->Open<MapCatDetailWindow>(
        std::make_shared<ToCatDetailWindowPara>(1, true, ToCatDetailWindowPara::KindTable::CatDressed));
    ASSERT_NE(window, nullptr);
    // The window is used only after its opening animation has ended.
    ASSERT_TRUE(RunUntil([&] { return !window->isInAni(); }));
    Frames(2);
    auto* model = display->CubismModel();
    ASSERT_NE(model, nullptr);
    // The item's parameter is 0 while it is not worn; the same one must read 1 after the tap.
    EXPECT_EQ(model->GetParameter("Param_Item_001_001_001"), 0.0f);
    Shot("dress_tab_before");
    EXPECT_TRUE(Drawn(engine::Resources::Load<engine::RenderTexture>("RenderTextures/Live2DTex_map"))) << "the cat is drawn";

    auto cells = window->dressedTable->content->gameObject()->GetComponentsInChildren<DressItem>();
    ASSERT_GE(cells.size(), 6u);
    ASSERT_EQ(cells[0]->EquipmentID(), 1);
    cells[0]->OnClick_Item();  // the ribbon
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LastParams("character_equip"), (nlohmann::json{{"chara_id", 1}, {"equipment_id", 1}}));
    EXPECT_EQ(model->GetParameter("Param_Item_001_001_001"), 1.0f) << "the shown cat is re-dressed";
    Frames(2);
    // The tab was rebuilt, so the cells are fetched again; those from before the tap may be gone.
    cells = window->dressedTable->content->gameObject()->GetComponentsInChildren<DressItem>();
    ASSERT_GE(cells.size(), 6u);
    EXPECT_EQ(cells[0]->State(), EquipStatus::Dressed) << "the tab was rebuilt from the new item list";
    // The ribbon's bonus in hundredths, read from the item list that came back.
    EXPECT_EQ(CharacterList::ValueAddEquipBonus(1), 75);

    // The glasses too, then the ribbon again: a worn item sends the request again.
    cells[1]->OnClick_Item();
    ASSERT_TRUE(Settle());
    Frames(4);
    EXPECT_EQ(model->GetParameter("Param_Item_001_002_001"), 1.0f);
    Shot("dress_tab_after");
    cells = window->dressedTable->content->gameObject()->GetComponentsInChildren<DressItem>();
    // Counted just before the tap, so the difference belongs to this tap and not to the two
    // earlier ones.
    const int before = CountSent("character_equip");
    cells[0]->OnClick_Item();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CountSent("character_equip"), before + 1);
}

}  // namespace
