// The small scene components: frame animation, looping move, sorting, camera size.
#include "game/framework/util/ButtonController.h"
#include "game/framework/util/CameraSetting.h"
#include "game/framework/util/LoopMove.h"
#include "game/framework/util/SetDefMat.h"
#include "game/framework/util/SortingLayer.h"
#include "game/framework/util/SpriteAnime.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

// Runs small scene components without a display and reads what they leave on renderers,
// transforms, images and the camera. The timed ones, SpriteAnime and LoopMove, are set up through
// their public fields and then read once after each stepped frame, so their expected lists depend
// on the fixed frame length of 0.1 s. The others are checked right after the call that makes them
// act, with no frame in between. MakeAnime, NamedSprite and Shown turn an animation into a list of
// names that can be compared as a whole.
class ViewComponentsTest : public HeadlessTest {};

// The name is all that tells these sprites apart in the expected lists.
std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

// The sprite shown each frame, by name ("" for none).
std::vector<std::string> Shown(engine::SpriteRenderer* sr, int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
        // The frame is stepped before the sprite is read, so the first entry is the picture after
        // the first update, not the state at creation.
        engine::Engine::StepFrames(1);
        out.push_back(sr->sprite ? sr->sprite->name : "");
    }
    return out;
}

// Steps no frame itself, so every field is set before the animation first runs. Default is a
// sprite of its own, D, so it can't be confused with s0.
SpriteAnime* MakeAnime(int spriteCount, float frameTime, bool loop) {
    auto* go = GameObject::Create("anime");
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    auto* anime = go->AddComponent<SpriteAnime>();
    anime->spriteRenderer = sr;
    anime->Default = NamedSprite("D");
    for (int i = 0; i < spriteCount; ++i) anime->sprites.push_back(NamedSprite("s" + std::to_string(i)));
    anime->FrameTime = frameTime;
    anime->IsLoop = loop;
    return anime;
}

TEST_F(ViewComponentsTest, SpriteAnimeShowsDefaultForFrameZeroAndLoops) {
    // Frames of 0.1 s and a frame time of 0.15 s: each picture stays for two frames.
    auto* anime = MakeAnime(3, 0.15f, true);
    auto* sr = anime->GetComponent<engine::SpriteRenderer>();
    // The time passes 0.15 on the second frame, at 0.2, and the extra 0.05 is dropped; if it were
    // carried over, some pictures would last only one frame. The opening D shows for one frame,
    // but for two when the loop comes round.
    EXPECT_EQ(Shown(sr, 8), (std::vector<std::string>{"D", "s1", "s1", "s2", "s2", "D", "D", "s1"}))
        << "sprites[0] is never shown";
    EXPECT_TRUE(anime->IsPlaying());
}

TEST_F(ViewComponentsTest, SpriteAnimeWithoutLoopStopsOnDefaultUntilPlayed) {
    auto* anime = MakeAnime(3, 0.15f, false);
    auto* sr = anime->GetComponent<engine::SpriteRenderer>();
    // Matches the looping run for seven frames; the eighth stays on D where the loop would go on
    // to s1.
    EXPECT_EQ(Shown(sr, 8), (std::vector<std::string>{"D", "s1", "s1", "s2", "s2", "D", "D", "D"}));
    EXPECT_FALSE(anime->IsPlaying());
    anime->Play();
    // Play starts the run from the beginning, with the same timing as the first time.
    EXPECT_EQ(Shown(sr, 3), (std::vector<std::string>{"D", "s1", "s1"}));
}

TEST_F(ViewComponentsTest, SpriteAnimeKeepsDefaultWithOneSpriteOrNoFrameTime) {
    // One sprite, a zero frame time and a negative one. Looping is on, so D can't be explained by
    // a run that has ended.
    for (auto [count, frameTime] : {std::pair{1, 0.1f}, std::pair{3, 0.0f}, std::pair{3, -1.0f}}) {
        auto* anime = MakeAnime(count, frameTime, true);
        auto* sr = anime->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(Shown(sr, 4), (std::vector<std::string>(4, "D"))) << count << " sprites, " << frameTime;
        // Each object is destroyed before the next case, since it would otherwise keep running in
        // the frames stepped there.
        engine::Object::Destroy(anime->gameObject());
    }
}

TEST_F(ViewComponentsTest, LoopMoveRunsToTheEndAndJumpsBackAFrameLater) {
    auto* go = GameObject::Create("cloud");
    // y and z differ from those of both end points, so a move on more than x would show.
    go->transform()->SetLocalPosition({0, 7, 3});
    auto* move = go->AddComponent<LoopMove>();
    move->startLocalPos = {0, 0, 0};
    move->endLocalPos = {10, 1, 1};
    // Equal limits take the chance out of the speed, which makes exact positions possible: half of
    // the 10 units per frame.
    move->RandomMinSpeed = move->RandomMaxSpeed = 5;  // f grows by 0.5 a frame
    move->IsOnlyMoveX = true;
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        xs.push_back(go->transform()->localPosition().x);
        EXPECT_EQ(go->transform()->localPosition().y, 7) << "y and z stay where they are";
        EXPECT_EQ(go->transform()->localPosition().z, 3);
    }
    // The position is set before the progress grows, so the first frame still shows 0. After 10
    // the next frame is back at 0 and the run repeats.
    EXPECT_EQ(xs, (std::vector<float>{0, 5, 10, 0, 5})) << "the end is shown for one frame";
    EXPECT_EQ(move->speed, 5);
}

TEST_F(ViewComponentsTest, SortingLayerGathersOnceAndLeavesFixedRenderersAlone) {
    auto* root = GameObject::Create("house");
    auto* r1 = root->AddComponent<engine::SpriteRenderer>();
    auto* child = GameObject::Create("roof");
    child->transform()->SetParent(root->transform(), false);
    auto* r2 = child->AddComponent<engine::SpriteRenderer>();
    auto* fixedGo = GameObject::Create("shadow");
    fixedGo->transform()->SetParent(root->transform(), false);
    auto* fixed = fixedGo->AddComponent<engine::SpriteRenderer>();
    // Given a layer of its own first, so that an overwrite would be noticed.
    fixed->sortingLayerName = "Background";
    auto* sorting = root->AddComponent<SortingLayer>();
    sorting->SortingLayerName = "MapObj";
    sorting->SortingLayerOrder = 12;
    sorting->FixLayerList.emplace_back(fixed);
    sorting->ApplyToAllChildren();
    // The renderer on the object itself is set too, not only those of its children.
    EXPECT_EQ(r1->sortingLayerName, "MapObj");
    EXPECT_EQ(r2->sortingOrder, 12);
    EXPECT_EQ(fixed->sortingLayerName, "Background");
    // The fixed renderer is gathered like the others and only passed over when the values are
    // applied.
    EXPECT_EQ(sorting->allRenderer.size(), 3u);

    auto* late = GameObject::Create("flag");
    late->transform()->SetParent(root->transform(), false);
    auto* r3 = late->AddComponent<engine::SpriteRenderer>();
    sorting->SortingLayerOrder = 20;
    // The second call works on the list kept from the first: the new order reaches the roof but
    // not the flag.
    sorting->ApplyToAllChildren();
    EXPECT_EQ(r2->sortingOrder, 20);
    EXPECT_EQ(r3->sortingOrder, 0) << "renderers added later are not gathered again";
}

TEST_F(ViewComponentsTest, CameraSettingWidensTheViewOnNarrowScreensOnly) {
    struct Case {
        int w, h;
        float expected;
    };
    // The last argument, 7, comes back when the screen is wide enough. Otherwise half the
    // reference width, 5 * 750 / 1334 or about 2.811, is divided by the screen's aspect: 600x1334
    // gives 6.25 and 1125x2436 about 6.087. The leading 5.0f keeps the sums in float; 750 / 1334
    // in integers would be 0.
    const Case cases[] = {
        {750, 1334, 7.0f},                         // exactly the reference: unchanged
        {1080, 1334, 7.0f},                        // wider: unchanged
        {1125, 2436, 5.0f * 750 / 1334 * 2436 / 1125},  // taller: the reference width stays visible
        {600, 1334, 5.0f * 750 / 1334 * 1334 / 600},
    };
    for (auto k : cases)
        EXPECT_NEAR(CameraSetting::OrthographicSizeFor(5, k.w, k.h, 7.0f), k.expected, 1e-4) << k.w << "x" << k.h;

    auto* cam = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    auto* setting = cam->gameObject()->AddComponent<CameraSetting>();
    setting->Init(cam);
    // That is the reference size itself, so Init leaves the camera as it was.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5) << "the headless screen is 750x1334";
}

TEST_F(ViewComponentsTest, DefaultMaterialAndButtonImages) {
    auto* go = GameObject::Create("img");
    go->ReplaceTransform<engine::RectTransform>();
    auto* img = go->AddComponent<engine::Image>();
    img->material = engine::Material::Create("Custom/UISpotMask");
    // The material has to be set before this line, because the component replaces it as soon as it
    // is added, with no frame stepped.
    go->AddComponent<SetDefMat>();
    EXPECT_EQ(img->material->shader(), "UI/Default");

    auto* b = GameObject::Create("button");
    auto* face = b->AddComponent<engine::Image>();
    auto* glow = GameObject::Create("glow")->AddComponent<engine::Image>();
    auto* controller = b->AddComponent<ButtonController>();
    controller->myImg_Main = face;
    controller->myImg_Effect = glow;
    auto logo = NamedSprite("logo");
    // One call sets both images, and they share the same sprite object rather than holding copies.
    controller->SetImage(logo);
    EXPECT_EQ(face->sprite, logo);
    EXPECT_EQ(glow->sprite, logo);
}

}  // namespace
