// The puzzle's cat beside the board: the still picture of the animation-off mode and the
// jump-in of the partner cat, in a scene the test builds from the puzzle's templates.
#include "CatFixture.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/chara2d/CharaLayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/VideoSystem.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/island/dress/Live2DCharaManager.h"
#include "game/puzzle_view/PuzzleCatAniOffMode.h"
#include "game/puzzle_view/live2DPuzzleCatControl.h"

#include <cstdlib>

namespace {

// The display prefab carries both the animated cat and its still picture, and the stored
// animation-off setting decides which of them shows. A separate view prefab presents the render
// texture and runs the jump-in. The tests store the setting, make the display, then send play and
// hide requests and read what is visible. The final test puts both modes beside a drawn board and
// samples the texture's pixels.
class PuzzleCatTest : public CatFixture {
protected:
    // Both pointers refer to components of one display object and stay null until MakeDisplay has
    // run.
    Live2DCharaManager* display = nullptr;
    PuzzleCatAniOffMode* still = nullptr;

    void SetUp() override {
        CatFixture::SetUp();
        // Two cats are stored because the still picture defaults to cat 1 while the requests ask
        // for cat 3, which keeps the two apart.
        DM()->SetDataList<CharacterList>({Cat(1), Cat(3, "シロ")});
        SceneSwitch::Instance()->nextSceneID = SceneSwitch::SceneID::Puzzle;
    }
    void MakeDisplay(bool aniOff) {
        // The setting is stored before the prefab is made and Init runs, so it is in place
        // whichever of them reads it.
        LocalData::SetIsAniOffMode_Puzzle(aniOff);
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::Load<engine::Prefab>("UI/PuzzleCat/PuzzleCatDisplay"), nullptr, false);
        // The ASSERT macros can only be used in a function that returns void, so the results are
        // handed over in the members.
        ASSERT_NE(go, nullptr);
        display = go->GetComponent<Live2DCharaManager>();
        still = go->GetComponent<PuzzleCatAniOffMode>();
        ASSERT_TRUE(display && still);
        display->Init();
    }
    // The partner's id sits three levels down, in the chara of the start data inside
    // MapToPuzzleData. Only that path is filled in, and a null MapToPuzzleData later serves as the
    // case without a partner.
    static void Partner(int cat) {
        auto start = std::make_shared<PuzzleStart>();
        start->chara = std::make_shared<PuzzleStart::Chara>();
        start->chara->id = cat;
        auto data = std::make_shared<MapToPuzzleData>();
        data->PuzzleStartData = start;
        DM()->MapToPuzzleData = data;
    }
};

TEST_F(PuzzleCatTest, AStillPicturePathTakesTheCostumeOnlyWithExactlyOneUnderscore) {
    struct Row {
        const char* path;
        int costume;
        const char* out;
    };
    // The costume number goes in after the single underscore, padded to two digits: cat001_pic
    // with 2 becomes cat001_02_pic, and with 12 cat001_12_pic. Costume 0, a path without an
    // underscore and one with two of them come back unchanged. A lone underscore still counts as
    // one, so it becomes _01_.
    for (Row r : {Row{"cat001_pic", 0, "cat001_pic"}, {"cat001_pic", 2, "cat001_02_pic"}, {"cat001_pic", 12, "cat001_12_pic"},
                  {"cat001", 2, "cat001"}, {"cat_001_pic", 2, "cat_001_pic"}, {"", 3, ""}, {"_", 1, "_01_"}})
        EXPECT_EQ(PuzzleCatAniOffMode::ChangePathForCostume(r.path, r.costume), r.out) << r.path << " " << r.costume;
    // The backslash is turned into a slash, and the resource folder is put in front.
    EXPECT_EQ(PuzzleCatAniOffMode::FullPath("a\\cat001_pic"),
              "assets/tale_projects/map_adv_testpro/resources/map_adv_testPro/Texture/Character/a/cat001_pic");
}

TEST_F(PuzzleCatTest, TheStillPictureStandsInWhenTheAnimationIsOff) {
    MakeDisplay(true);
    EXPECT_TRUE(still->IsHide()) << "no picture yet";
    EXPECT_TRUE(display->IsHide());
    display->PlayAni("idle", "3");
    ASSERT_NE(display->Model(), nullptr) << "requests still load the model";
    // Only the Parts child is switched off; the model object itself stays active, as the check
    // after Hide confirms.
    EXPECT_FALSE(display->Model()->transform()->Find("Parts")->gameObject()->activeSelf()) << "but it is not drawn";

    // Without a server the picture is always the test cat's.
    still->Play("idle", "3");
    ASSERT_NE(still->Picture(), nullptr);
    // The request named cat 3, yet the row is that of cat 1.
    EXPECT_EQ(still->Row()->ID, "1");
    EXPECT_NE(still->Picture()->sprite, nullptr) << "the generated still picture of cat 1";
    EXPECT_EQ(still->Picture()->gameObject()->name, "aniOff_cat");
    EXPECT_FALSE(display->IsHide());
    // The normal scale is kept so that the return from the cut-in can be compared with it.
    const auto normal = still->Picture()->transform()->localScale();
    still->Play("cat cutin", "3");
    // For the cut-in the row's Scale is not read as three axes: y gives the size and z the height
    // of the picture.
    EXPECT_EQ(still->Picture()->transform()->localScale().x, still->Row()->Scale.y);
    EXPECT_EQ(still->Picture()->transform()->localPosition().y, still->Row()->Scale.z);
    EXPECT_EQ(still->Picture()->transform()->localPosition().z, 2);
    still->Play("idle", "3");
    // The next ordinary animation has to undo the cut-in's size, or the cat would keep it.
    EXPECT_EQ(still->Picture()->transform()->localScale(), normal);

    display->Hide();  // routed to the picture
    EXPECT_TRUE(still->IsHide());
    EXPECT_TRUE(display->IsHide());
    EXPECT_TRUE(display->Model()->activeSelf());
    // A missing character goes further than Hide and deactivates the object that holds the
    // component.
    still->Play("idle", std::nullopt);
    EXPECT_FALSE(still->gameObject()->activeSelf()) << "no character: the object goes off";
}

TEST_F(PuzzleCatTest, AMissingStillRowIsLoggedAndShowsNothing) {
    MakeDisplay(true);
    // The row is chosen by testCharaID here, so it must be changed along with the requested id to
    // reach a missing row.
    still->testCharaID = "55";
    engine::LogCapture log;
    still->Play("idle", "55");
    EXPECT_TRUE(log.Contains("PuzzleCatAniOffMode Error : can't find chara id is '55' ..."));
    EXPECT_TRUE(still->IsHide());
}

TEST_F(PuzzleCatTest, TheJumpInHidesTheCatAndShowsItAgainAfterAMoment) {
    // Sounds are checked through the log, so logging is switched on and the capture started before
    // anything can play.
    SoundManager::Instance()->IsLog = true;
    engine::LogCapture log;
    MakeDisplay(false);
    Partner(3);
    engine::GameObject* view =
        engine::Instantiate(engine::Resources::Load<engine::Prefab>("UI/PuzzleCat/PuzzleCatView"), nullptr, false);
    auto* control = view->GetComponent<live2DPuzzleCatControl>();
    ASSERT_NE(control, nullptr);
    auto* raw = view->GetComponent<engine::RawImage>();
    ASSERT_NE(raw, nullptr);
    // Both sides are compared as objects, so the view must use the very texture that Resources
    // hands out and not a copy.
    EXPECT_EQ(raw->texture, engine::Resources::Load<engine::RenderTexture>("RenderTextures/Live2DTex_puzzle"))
        << "the puzzle's render texture";

    // The cat is shown first, so that the hidden state below is the work of the jump-in.
    display->PlayAni("idle", "3");
    control->PlayCatJumpInAnime();
    EXPECT_TRUE(display->IsHide());
    Frames(5);  // 0.5 s
    EXPECT_TRUE(display->IsHide());
    // The sixth frame brings the time to about 0.6 s. The loop allows up to five more frames, so
    // rounding in the summed frame times cannot fail the test, but a cat still hidden after 1 s
    // does.
    for (int i = 0; i < 5 && display->IsHide(); ++i) Frames(1);
    EXPECT_FALSE(display->IsHide()) << "shown again once 0.6 s have passed";
    EXPECT_EQ(display->CharaID(), "3");
    EXPECT_EQ(display->PlayingAniName(), "idle");
    // Counting, rather than searching, also catches a sound that is played twice.
    EXPECT_EQ(log.Count("PlaySE() : CatJumpIn"), 1) << "the jump-in brings its sound";

    control->Show(false);
    // Show acts on the image component, so the view object and its control stay available for the
    // next call.
    EXPECT_FALSE(raw->enabled());
    control->Show(true);
    EXPECT_TRUE(raw->enabled());

    DM()->MapToPuzzleData = nullptr;
    control->PlayCatJumpInAnime();
    // Twelve frames are 1.2 s, twice the delay, so a late return of the cat would be noticed.
    Frames(12);
    EXPECT_TRUE(display->IsHide()) << "without a cat the request changes nothing";
    EXPECT_EQ(log.Count("PlaySE() : CatJumpIn"), 1) << "and no sound comes without a cat";
}

// Beside a board of grid tiles under the puzzle's canvases: the partner cat in its costume,
// then the same with the animation off (LUMORA_CATS_SHOTS names a folder for the pictures).
TEST_F(PuzzleCatTest, ThePartnerCatShowsBesideTheBoardInItsRenderTexture) {
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = 6.67f;
    // The main camera leaves out the cat's layer, so the cat can reach the screen only through its
    // render texture.
    cam->cullingMask = ~engine::chara2d::kMask;
    auto bg = engine::GameObject::Create("bg")->AddComponent<engine::SpriteRenderer>();
    bg->sprite = engine::Sprite::Load("Images/BG/Puzzle_BG_1");
    bg->transform()->SetLocalScale({2, 2, 1});
    bg->sortingLayerName = "Background";
    // Nine columns and eleven rows at a spacing of 0.56 put the tile centres at x -2.24 to 2.24
    // and y -3.64 to 1.96.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 11; ++y) {
            auto* tile = engine::GameObject::Create("tile")->AddComponent<engine::SpriteRenderer>();
            // The parity of x + y alternates the two tile pictures like a chessboard.
            tile->sprite = engine::Sprite::Load((x + y) % 2 ? "Images/Board/GridTile" : "Images/Board/GridTile_Alt");
            tile->transform()->SetPosition({(x - 4) * 0.56f, (y - 6.5f) * 0.56f, 0});
        }
    engine::GameObject* scene = engine::Instantiate(engine::Resources::Load<engine::Prefab>("Scenes/Puzzle"));
    ASSERT_NE(scene, nullptr);
    engine::Transform* canvas = scene->transform()->Find("UIManager/MiddleCanvas");
    ASSERT_NE(canvas, nullptr);
    for (bool aniOff : {false, true}) {
        SCOPED_TRACE(aniOff);
        // The first pass has no display yet. The second must remove the old one first, or two cats
        // would exist at the same time.
        if (display) engine::Object::DestroyImmediate(display->gameObject());
        MakeDisplay(aniOff);
        // The costume is written to the stored cat before PlayAni, so the request already finds
        // it.
        DM()->GetDataFromList<CharacterList>([](const CharacterList& c) { return c.master_id == 3; })->costume_id = 21;
        engine::GameObject* view =
            engine::Instantiate(engine::Resources::Load<engine::Prefab>("UI/PuzzleCat/PuzzleCatView"), canvas, false);
        display->PlayAni("idle", "3");
        if (aniOff) {
            // Without this the picture would be that of cat 1 and not of the partner.
            still->testCharaID = "3";
            still->Play("idle", "3");
            ASSERT_NE(still->Picture(), nullptr);
        }
        Frames(3);
        // The capture is requested first and the following frame is the one it applies to, after
        // three frames for the scene to settle.
        engine::VideoSystem::RequestCapture();
        Frames(1);
        auto rt = engine::Resources::Load<engine::RenderTexture>("RenderTextures/Live2DTex_puzzle");
        // One pixel in a hundred is sampled, every tenth in each direction. More than 300 hits
        // therefore stand for roughly 30,000 pixels that are more than half opaque, which an empty
        // texture cannot reach.
        int drawn = 0;
        for (int y = 0; y < rt->height(); y += 10)
            for (int x = 0; x < rt->width(); x += 10) drawn += rt->ReadPixel(x, y).a > 0.5f;
        EXPECT_GT(drawn, 300) << "the cat fills its render texture";
        // Pictures are written only when the variable is set, so an ordinary run leaves no files
        // behind.
        if (const char* dir = std::getenv("LUMORA_CATS_SHOTS"))
            engine::VideoSystem::SaveScreenshot(std::string(dir) + (aniOff ? "/puzzle_cat_aniOff.png" : "/puzzle_cat.png"));
        // The view is made anew in each pass, so the old one must not stay on the canvas and
        // appear in the second picture.
        engine::Object::DestroyImmediate(view);
    }
}

}  // namespace
