// Who appears on the island for which data, how a new cat list changes them, hiding for
// stories, the depth sort and the mood badges.
#include "engine/input/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VideoSystem.h"
#include "game/framework/util/SortingLayer.h"
#include "game/island/Area.h"
#include "game/island/CatController.h"
#include "game/island/IslandWalkArea.h"
#include "game/island/KittyController.h"
#include "game/island/Map3DMood.h"
#include "game/island/dress/Costume3DParameter.h"
#include "tests/game/island/CharaFixture.h"

#include <algorithm>

namespace {

using engine::Vector3;

// Drives the island's character manager from outside. BuildCharas prepares the data and places the
// characters, SendCatList delivers a changed cat list, and Frames lets the engine act on it.
// Results are read back from the manager's AllChara and Player lists, from the characters'
// components and, in the picture test, from the drawn pixels. Order matters in AllChara, because
// the name comparisons and the depth sort both check it.
class CharaManagerTest : public CharaFixture {
protected:
    // Empty references are skipped, so a character that has gone drops out, and the list order is
    // kept for the comparisons.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& r : manager->AllChara)
            if (r) out.push_back(r->gameObject()->name);
        return out;
    }
    // Falls back to the origin while there is no current area.
    Vector3 Centre() const { return objects->NowArea ? objects->NowArea->Center() : Vector3(0); }
};

TEST_F(CharaManagerTest, WhoIsPlacedForWhichData) {
    struct Row {
        const char* what;
        int task;
        int sex;
        std::vector<Cat> cats;
        std::vector<std::string> names;  // in AllChara's order
    };
    // The costume number is padded to three digits in the name: cat 1 with costume 7 becomes
    // cat_1_007. Costume 999 has no template, so cat 2 appears as cat_A.
    const std::vector<Row> rows = {
        {"a boy with a cat at home, one away and a kitten", 1, 1,
         {{6}, {1, CatStatus::Adventure}, {5}}, {"player_boy", "cat_6", "cat_5"}},
        {"a girl who reached the maid's task (20)", 20, 0, {}, {"player_girl", "character_maid"}},
        {"far cats stay away; a cat without master row is skipped", 3, 0,
         {{2, CatStatus::Far}, {99}, {3}}, {"player_girl", "cat_3"}},
        {"a worn costume picks its template; a missing one the stand-in", 3, 1,
         {{1, CatStatus::Near, 7}, {2, CatStatus::Near, 999}}, {"player_boy", "cat_1_007", "cat_A"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A freshly started engine for each row keeps the characters and data of the row before
        // out of this row's names; the master data is therefore loaded again.
        StopEngine();
        StartEngine(1.0f / 30);
        ASSERT_TRUE(DM()->LoadMasterData());
        BuildCharas(r.task, r.cats, r.sex);
        EXPECT_EQ(Names(), r.names);
        // The maid counts as a player too: the second row expects player_girl and character_maid,
        // so Player must hold 2.
        const size_t players = std::count_if(r.names.begin(), r.names.end(), [](const std::string& n) {
            return n.rfind("player_", 0) == 0 || n == "character_maid";
        });
        EXPECT_EQ(manager->Player.size(), players);
        // Everyone starts a step from the area's centre, on walkable ground.
        for (auto& c : manager->AllChara) {
            // The distance is measured on the ground plane, x and z; the height is left out.
            const Vector3 d = c->Position() - Centre();
            EXPECT_LE(std::hypot(d.x, d.z), manager->radius + 0.2f) << c->gameObject()->name;
            EXPECT_TRUE(manager->walkArea->surface()->IsWalkable(c->Position())) << c->gameObject()->name;
        }
        // Cats get the controller of their motion type and the costume they wear.
        for (const Cat& cat : r.cats) {
            // Cats that are away are not looked up, and a cat without master row (99) gives null
            // and is skipped; the name comparison above already covers who must be missing.
            Character* c = cat.status == CatStatus::Near ? Chara(cat.id) : nullptr;
            if (!c) continue;
            // A cat has exactly one of the two controllers, so both are checked, one for being
            // there and the other for being absent.
            const bool kitten = c->MasterData && c->MasterData->MotionType() == Motion3DType::Kitty;
            EXPECT_EQ(c->GetComponent<KittyController>() != nullptr, kitten) << cat.id;
            EXPECT_EQ(c->GetComponent<CatController>() != nullptr, !kitten) << cat.id;
            ASSERT_NE(c->GetComponent<Costume3DParameter>(), nullptr);
            EXPECT_EQ(c->GetComponent<Costume3DParameter>()->costumeId, cat.costume);
        }
    }
}

TEST_F(CharaManagerTest, TheMaidComesOnceAndIgnoresGroundTaps) {
    BuildCharas(20, {});
    ASSERT_EQ(manager->Player.size(), 2u);
    EXPECT_TRUE(manager->Player[0]->isClickOn);
    // The second player is the maid; ground taps must move the avatar alone.
    EXPECT_FALSE(manager->Player[1]->isClickOn);
    // Asking for the maid again, directly and through the cat check, must find her already there
    // instead of adding a second one.
    manager->LoadMade();
    manager->CheckCatStatus();
    EXPECT_EQ(manager->Player.size(), 2u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"player_boy", "character_maid"}));
}

TEST_F(CharaManagerTest, ACatListUpdateRemovesReloadsAndAddsCats) {
    BuildCharas(3, {{6}, {3}, {1, CatStatus::Adventure}});
    ASSERT_NE(Chara(6), nullptr);
    ASSERT_NE(Chara(3), nullptr);
    // Kept for comparing the address later. It must not be dereferenced after the update, since
    // cat 3 is replaced by a new object.
    Character* stays = Chara(3);
    // Cat 6 leaves on an adventure, cat 3 puts on its costume and cat 1 comes home.
    SendCatList({{6, CatStatus::Adventure}, {3, CatStatus::Near, 21}, {1}});
    Frames(1);
    EXPECT_EQ(Chara(6), nullptr);
    ASSERT_NE(Chara(3), nullptr);
    EXPECT_NE(Chara(3), stays);
    EXPECT_EQ(Chara(3)->gameObject()->name, "cat_3_021");
    ASSERT_NE(Chara(1), nullptr);
    // The reloaded cat and the one coming home both start about 1.5 from the area's centre.
    for (int id : {3, 1}) {
        const Vector3 d = Chara(id)->Position() - Centre();
        EXPECT_NEAR(std::hypot(d.x, d.z), 1.5f, 0.2f) << id;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"player_boy", "cat_3_021", "cat_1"}));
    // A record that is gone from the list leaves its cat where it is; other commands are
    // not followed.
    SendCatList({{3, CatStatus::Near, 21}});
    DM()->UpdateDataList<CharacterList>(ApiDefine::task_list, CatList({}));
    Frames(1);
    EXPECT_NE(Chara(1), nullptr);
    EXPECT_NE(Chara(3), nullptr);
}

TEST_F(CharaManagerTest, DuringTheFirstTutorialsTheCatsStayAsTheyWere) {
    BuildCharas(3, {{6}}, 1, 7, {static_cast<int>(KindTutorial::MainPuzzle)});
    // Without a running first tutorial the check below would say nothing about the tutorial rule.
    ASSERT_NE(DM()->IsFirstTutorial(), KindTutorial::None);
    SendCatList({{6, CatStatus::Adventure}});
    EXPECT_NE(Chara(6), nullptr);
}

TEST_F(CharaManagerTest, HidingForStories) {
    BuildCharas(20, {{6}, {5}});
    struct Row {
        int opt;
        bool playersShown, catsShown;
    };
    // The option names who stays visible: 1 the players, 2 the cats. Both other values tried here,
    // 0 and 7, hide everyone.
    for (Row r : {Row{1, true, false}, Row{2, false, true}, Row{0, false, false}, Row{7, false, false}}) {
        SCOPED_TRACE(r.opt);
        // Showing everyone first gives each row the same start; otherwise those hidden by the
        // previous option would still be hidden.
        manager->ShowChara();
        manager->HideChara(r.opt);
        for (auto& c : manager->AllChara)
            EXPECT_EQ(c->gameObject()->activeSelf(), c->IsPlayer ? r.playersShown : r.catsShown) << c->gameObject()->name;
    }
    manager->ShowChara();
    for (auto& c : manager->AllChara) EXPECT_TRUE(c->gameObject()->activeSelf());
    // Hiding switches the objects off but leaves them in the list: avatar, maid and two cats.
    EXPECT_EQ(manager->AllChara.size(), 4u);
}

TEST_F(CharaManagerTest, DepthSortAndDrawingOrder) {
    BuildCharas(3, {{6}, {3}});
    Character* a = Avatar();
    Character* b = Chara(6);
    Character* c = Chara(3);
    ASSERT_TRUE(a && b && c);
    // The map objects' rule: 1000 - trunc(10 z).
    for (auto [z, order] : std::vector<std::pair<float, int>>{{1.25f, 988}, {-0.35f, 1003}, {3.0f, 970}}) {
        // At z 1.25, 12.5 is cut to 12 and gives 988. At -0.35, -3.5 is cut towards zero to -3 and
        // gives 1003, where rounding down would give 1004.
        b->transform()->SetPosition(Vector3(8, 0, z));
        b->SetLayerByZ();
        EXPECT_EQ(b->SortingLayerOrder(), order) << z;
        EXPECT_EQ(b->GetComponentInChildren<engine::SpriteRenderer>()->sortingOrder, order) << z;
    }
    // Sorted by z every seventh frame: the nearest keeps its body at 0, the next -0.5, ...
    // characters at the same z keep their order.
    for (Character* ch : {a, b, c}) ch->SetPos(Vector3(8, 0, 2.2f));
    b->transform()->SetPosition(Vector3(7.5f, 0, 1.6f));
    // The list starts in the wrong order on purpose. b must move to the front, while c and a,
    // equal in z, must stay in the order given here.
    manager->AllChara = {c, a, b};
    // Restarting the interval makes the seventh frame run below the sorting one.
    manager->nowInterval = 0;
    Frames(7);
    std::vector<Character*> order;
    for (auto& r : manager->AllChara) order.push_back(r.get());
    EXPECT_EQ(order, (std::vector<Character*>{b, c, a}));
    EXPECT_FLOAT_EQ(b->body->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(c->body->localPosition().y, -0.5f);
    EXPECT_FLOAT_EQ(a->body->localPosition().y, -1.0f);
}

TEST_F(CharaManagerTest, BadgesShowTheFavouriteElseAGoodMood) {
    struct Row {
        bool isSet;
        int bonus;
        bool take, mood;
    };
    // The favourite badge wins over the mood: set with bonus 10 shows the first alone. A bonus of
    // 5 is no good mood and shows neither.
    const std::vector<Row> rows = {{false, 0, false, false}, {false, 10, false, true}, {true, 0, true, false},
                                   {true, 10, true, false}, {false, 5, false, false}};
    std::vector<Cat> cats;
    // Row i becomes cat i + 1, which is how the loop below finds it again.
    for (size_t i = 0; i < rows.size(); ++i) cats.push_back({static_cast<int>(i) + 1, CatStatus::Near, 0, rows[i].isSet, rows[i].bonus});
    BuildCharas(3, cats);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        Character* c = Chara(static_cast<int>(i) + 1);
        ASSERT_NE(c, nullptr);
        Map3DMood* badge = c->GetComponentInChildren<Map3DMood>(true);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->uiTakeBatch->activeSelf(), rows[i].take);
        EXPECT_EQ(badge->uiMood->activeSelf(), rows[i].mood);
        // Above the cat, and going along with it.
        const Vector3 d = badge->transform()->position() - c->Position();
        EXPECT_NEAR(d.x, 0.03f, 1e-3f);
        EXPECT_NEAR(d.z, 0.35f, 1e-3f);
    }
    // A new cat list refreshes every badge.
    cats[0].isSet = true;
    SendCatList(cats);
    EXPECT_TRUE(Chara(1)->GetComponentInChildren<Map3DMood>(true)->uiTakeBatch->activeSelf());
}

TEST_F(CharaManagerTest, APictureOfTheIslandShowsTheCharactersAndTheFavouriteBadge) {
    BuildCharas(3, {{6, CatStatus::Near, 0, true}, {5}});
    Character* cat = Chara(6);
    cat->SetPos(Vector3(8.6f, 0, 2.6f));
    Avatar()->SetPos(Vector3(10.0f, 0, 4.4f));  // behind the flower bed
    Chara(5)->SetPos(Vector3(8, 0, 1.6f));
    // Paused characters stay where they were put, which the pixel checks below rely on.
    for (auto& c : manager->AllChara) c->IsPauseUpdate = true;
    Frames(10);
    // The capture is asked for before the frame that it is to record; the file and the pixel reads
    // come after that frame.
    engine::VideoSystem::RequestCapture();
    Frames(1);
    const std::string png = std::string(LUMORA_GENERATED_DIR) + "/../island_characters.png";
    ASSERT_TRUE(engine::VideoSystem::SaveScreenshot(png));
    // The badge floats above the cat's head: its gold is found there and not beside it.
    auto goldNear = [&](Vector3 world, int reach) {
        const engine::Vector2 s = ScreenOf(world);
        const int h = engine::Screen::height();
        for (int dy = -reach; dy <= reach; dy += 2)
            for (int dx = -reach; dx <= reach; dx += 2) {
                // Screen positions count y from the bottom and ReadPixel from the top, hence the
                // subtraction from the height.
                const engine::Color c = engine::VideoSystem::ReadPixel(static_cast<int>(s.x) + dx, h - static_cast<int>(s.y) + dy);
                if (c.r > 0.9f && c.g > 0.65f && c.g < 0.95f && c.b < 0.45f) return true;
            }
        return false;
    };
    EXPECT_TRUE(goldNear(cat->Position() + Vector3(0.03f, 0, 0.6f), 12));
    // The avatar wears no badge, so the same spot above its head serves as the counter-check.
    EXPECT_FALSE(goldNear(Avatar()->Position() + Vector3(0.03f, 0, 0.6f), 12));
    // Each character is drawn where it stands: the picture above its feet is not the ground's.
    for (Character* c : {Avatar(), cat, Chara(5)}) {
        // One point lies 0.2 above the feet, on the character, and the other 0.6 below them. Their
        // colour channels must differ by more than 0.15 in sum.
        const engine::Vector2 at = ScreenOf(c->Position() + Vector3(0, 0, 0.2f));
        const engine::Vector2 beside = ScreenOf(c->Position() + Vector3(0, 0, -0.6f));
        const int h = engine::Screen::height();
        const engine::Color a = engine::VideoSystem::ReadPixel(static_cast<int>(at.x), h - static_cast<int>(at.y));
        const engine::Color b = engine::VideoSystem::ReadPixel(static_cast<int>(beside.x), h - static_cast<int>(beside.y));
        EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.15f) << c->gameObject()->name;
    }
}

TEST_F(CharaManagerTest, TeardownDeletesEveryone) {
    BuildCharas(20, {{6}, {5}});
    // References are copied because the manager's own list goes away with it; a reference turns
    // false once its character has been destroyed.
    std::vector<engine::Ref<Character>> all(manager->AllChara.begin(), manager->AllChara.end());
    engine::Object::Destroy(manager->gameObject());
    Frames(2);
    for (auto& c : all) EXPECT_FALSE(c) << "a character outlived the manager";
}

}  // namespace
