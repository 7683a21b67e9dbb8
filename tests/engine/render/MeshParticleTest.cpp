/*
 * Tests of what reaches the screen or a texture through cameras: meshes, particle systems and
 * render textures. Each test builds its objects in the fixture's scene, moves time on with Frames
 * or CaptureFrame, and then checks pixels, draw records or particle counts. A frame lasts 0.1 s,
 * and the particle tests depend on that, since their expected counts come from adding up frames.
 * The render texture tests add a second camera, with layer 8 keeping its content apart from the
 * main camera's.
 */
#include "RenderFixture.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

class MeshParticleTest : public RenderFixture {};

// Corners run from (x0, y0) along the x axis first, with v = 1 at y1, the upper edge. The two
// triangles share the diagonal 0-2 and go clockwise as seen from the fixture's camera, which looks
// along +z.
std::shared_ptr<Mesh> Quad(float x0, float y0, float x1, float y1) {
    auto m = Mesh::Create("quad");
    m->vertices = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->SetTriangles({0, 2, 1, 0, 3, 2});
    return m;
}

TEST_F(MeshParticleTest, MeshDrawsThroughTheCamera) {
    auto* go = GameObject::Create("ground");
    go->transform()->SetPosition({1, 0, 0});
    auto mesh = Quad(-0.5f, -0.5f, 0.5f, 0.5f);
    // One colour for each of the four vertices. No material is set for this mesh, so its red can
    // only come from here.
    mesh->colors = {Color::red(), Color::red(), Color::red(), Color::red()};
    go->AddComponent<MeshFilter>()->mesh = mesh;
    go->AddComponent<MeshRenderer>();

    // A second mesh textured with a picture whose top half is blue, bottom half green.
    auto tex = Texture::Create(8, 8, Color::green());
    // Row 0 is the top of the picture, so rows 0..3 of 8 are its upper half.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, Color::blue());
    auto* go2 = GameObject::Create("textured");
    go2->transform()->SetPosition({-1, 0, 0});
    go2->AddComponent<MeshFilter>()->mesh = Quad(-0.5f, -0.5f, 0.5f, 0.5f);
    auto mat = Material::Create("Sprites/Default");
    mat->SetMainTexture(tex);
    go2->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);

    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({1, 0, 0}), Color::red())) << ColorText(PixelAt({1, 0, 0}));
    EXPECT_TRUE(Near(PixelAt({1.7f, 0, 0}), Color::black()));
    // World y 0.3 on a quad from -0.5 to 0.5 is v = 0.8, a fifth of the way down the picture,
    // which is about row 1 and blue. At y -0.3 it is v = 0.2, about row 6 and green.
    EXPECT_TRUE(Near(PixelAt({-1, 0.3f, 0}), Color::blue())) << "uv (0,1) is the top of the picture";
    EXPECT_TRUE(Near(PixelAt({-1, -0.3f, 0}), Color::green()));

    Bounds b = go->GetComponent<MeshRenderer>()->bounds();
    // The bounds are in world space: the mesh's -0.5..0.5 moved by the object's x of 1.
    EXPECT_NEAR(b.min().x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.max().x, 1.5f, 1e-5f);
}

TEST_F(MeshParticleTest, MeshCombineAndSubMeshes) {
    auto a = Quad(0, 0, 1, 1), b = Quad(0, 0, 1, 1);
    auto out = Mesh::Create("combined");
    Matrix4x4 moved = glm::translate(Matrix4x4(1), Vector3(5, 0, 0));
    out->CombineMeshes({{a, 0, Matrix4x4(1)}, {b, 0, moved}});
    EXPECT_EQ(out->vertexCount(), 8);
    EXPECT_EQ(out->subMeshCount(), 1);
    // The indices of b are raised by the four vertices of a, so its 0, 2, 1 becomes 4, 6, 5.
    EXPECT_EQ(out->triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6}));
    // Vertex 5 is corner 1 of b, at (1, 0, 0), moved by 5 along x.
    EXPECT_EQ(out->vertices[5], Vector3(6, 0, 0));
    // With false each part keeps a submesh of its own. The vertices are still in one list, so the
    // second submesh starts at index 4 and not 0.
    out->CombineMeshes({{a, 0, Matrix4x4(1)}, {b, 0, moved}}, false);
    EXPECT_EQ(out->subMeshCount(), 2);
    EXPECT_EQ(out->GetTriangles(1).front(), 4);
    EXPECT_TRUE(out->IsValid());
    // Index 99 points far past the eight vertices.
    out->SetTriangles({0, 1, 99}, 1);
    EXPECT_FALSE(out->IsValid());
    // A broken index list draws nothing and does not crash.
    auto* go = GameObject::Create("broken");
    go->AddComponent<MeshFilter>()->mesh = out;
    go->AddComponent<MeshRenderer>();
    CaptureFrame();
}

TEST_F(MeshParticleTest, BurstIsSimulatedAndVisible) {
    auto* go = GameObject::Create("sparkle");
    auto* ps = go->AddComponent<ParticleSystem>();
    // A system plays as soon as it is added, so it is stopped and emptied before its settings
    // change.
    ps->Stop(true);
    ps->loop = false;
    ps->duration = 1;
    ps->startLifetime = 0.45f;
    // Without speed the particles stay at the origin, where the pixel checks look for them.
    ps->startSpeed = 0;
    ps->startSize = 0.5f;
    ps->startColor = Color::yellow();
    ps->emission.rateOverTime = 0;
    // The fields are time, count, cycles and interval: 30 particles at 0 s, then 5 at 0.25 s and 5
    // more at 0.35 s.
    ps->emission.bursts = {ParticleBurst{0, 30, 1, 0.01f}, ParticleBurst{0.25f, 5, 2, 0.1f}};
    ps->sortingLayerName = "Effect";
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    Graphics::SetRecording(true);
    CaptureFrame();  // frame time 0.1 s
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(Near(PixelAt({0, 0, 0}), Color::yellow(), 0.05f)) << ColorText(PixelAt({0, 0, 0}));
    int drawn = 0;
    // Each live particle gives one draw record labelled with its object's name, hence 30.
    for (auto& d : Graphics::drawCalls()) drawn += d.label == "sparkle";
    EXPECT_EQ(drawn, 30);
    Frames(3);  // t = 0.4: the second burst went off twice (0.25, 0.35)
    EXPECT_EQ(ps->particleCount(), 40);
    // The particles from 0.25 s and 0.35 s live until 0.70 s and 0.80 s, so 5 + 5 are left here.
    Frames(2);  // t = 0.6: the first 30 lived their 0.45 s
    EXPECT_EQ(ps->particleCount(), 10);
    // t = 1.2, past both the last particle's end at 0.80 s and the duration of 1 s.
    Frames(6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying()) << "one shot of a second";
    EXPECT_TRUE(ps->isStopped());
    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({0, 0, 0}), Color::black()));
}

TEST_F(MeshParticleTest, RateGravityCapAndStop) {
    auto* go = GameObject::Create("rain");
    auto* ps = go->AddComponent<ParticleSystem>();  // plays on awake
    ps->emission.rateOverTime = 10;
    ps->startSpeed = 0;
    // Longer than the whole test, so no particle dies and the counts depend on emission and the
    // cap alone.
    ps->startLifetime = 100;
    ps->gravityModifier = 1;
    ps->maxParticles = 15;
    Frames(10);  // 1 s
    // 10 per second for 1 s, with one particle of slack for rounding at the frame edges.
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    // Falling under gravity: the oldest particle is well below the system.
    float lowest = 0;
    for (auto& p : ps->particles()) lowest = std::min(lowest, p.position.y);
    EXPECT_LT(lowest, -3.0f);
    // 2 s at this rate would make 20 particles, five more than the cap.
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 15) << "capped by maxParticles";
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 15) << "stopping keeps the live particles";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // Emit adds particles directly, even though the system was stopped above.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Pause();
    Frames(2);
    EXPECT_TRUE(ps->isPaused());
}

TEST_F(MeshParticleTest, CameraRendersIntoATextureShownBySprite) {
    // Layer 8 is seen only by the texture camera; the main camera shows the texture.
    auto rt = RenderTexture::Create(100, 100, "Live2DTex_test");
    auto* texCamGo = GameObject::Create("Live2D Camera");
    // 100 units to the side, far outside the main camera's view, with the layer masks keeping the
    // two scenes apart as well.
    texCamGo->transform()->SetPosition({100, 0, -10});
    auto* texCam = texCamGo->AddComponent<Camera>();
    texCam->orthographicSize = 0.5f;  // one unit fills the 100 pixels
    texCam->backgroundColor = Color(0, 0, 0, 0);
    texCam->targetTexture = rt;
    texCam->cullingMask = 1 << 8;
    // The main camera shows the texture in the same frame, so the texture has to be drawn first.
    texCam->depth = -1;
    camera->cullingMask = ~(1 << 8);

    // Half a unit wide and centred at 99.75, so it spans 99.5..100 and fills exactly the left half
    // of the texture.
    auto* model = AddSprite("model", SolidSprite(Color::green(), 50, 100), {99.75f, 0, 0});
    model->gameObject()->layer = 8;
    auto shown = Sprite::Create(rt);
    AddSprite("screen", shown, {0, 0, 0});
    Graphics::SetRecording(true);
    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({-0.25f, 0, 0}), Color::green())) << ColorText(PixelAt({-0.25f, 0, 0}));
    EXPECT_TRUE(Near(PixelAt({0.25f, 0, 0}), Color::black())) << "the texture's clear half shows the background";
    EXPECT_TRUE(Near(rt->ReadPixel(10, 50), Color::green()));
    EXPECT_EQ(rt->ReadPixel(90, 50).a, 0.0f);
    bool intoTexture = false;
    for (auto& d : Graphics::drawCalls()) intoTexture = intoTexture || (d.label == "model" && d.target == rt->id());
    EXPECT_TRUE(intoTexture);
    // After the frame no texture may still be set as target, or later drawing would miss the
    // screen.
    EXPECT_EQ(Graphics::currentTarget(), nullptr);
}

TEST_F(MeshParticleTest, ARenderTextureDrawnAgainKeepsNoTraceOfTheFrameBefore) {
    // Headless, the texture's pixels stay from frame to frame and its camera's clear wipes
    // only what was drawn: a sprite that moves or turns must leave nothing behind.
    auto rt = RenderTexture::Create(100, 100, "Live2DTex_moves");
    auto* texCamGo = GameObject::Create("Live2D Camera");
    texCamGo->transform()->SetPosition({100, 0, -10});
    auto* texCam = texCamGo->AddComponent<Camera>();
    texCam->orthographicSize = 0.5f;
    texCam->backgroundColor = Color(0, 0, 0, 0);
    texCam->targetTexture = rt;
    texCam->cullingMask = 1 << 8;
    camera->cullingMask = ~(1 << 8);
    // In the texture this is a square of 30 x 30 pixels around (25, 25): x (99.75 - 99.5) x 100, y
    // (0.5 - 0.25) x 100 from the top.
    auto* model = AddSprite("model", SolidSprite(Color::green(), 30, 30), {99.75f, 0.25f, 0});
    model->gameObject()->layer = 8;
    CaptureFrame();
    EXPECT_TRUE(Near(rt->ReadPixel(25, 25), Color::green()));
    model->transform()->SetPosition({100.25f, -0.25f, 0});
    model->transform()->SetLocalEulerAngles({0, 0, 30});
    CaptureFrame();
    EXPECT_EQ(rt->ReadPixel(25, 25).a, 0.0f) << "where the sprite was";
    EXPECT_TRUE(Near(rt->ReadPixel(75, 75), Color::green())) << "the turned sprite, in software";
    int green = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) green += rt->ReadPixel(x, y).a > 0.5f;
    // Turning doesn't change the area, so 30 x 30 = 900 is still right, with 40 of slack for
    // pixels cut by the slanted edges. Remains of the first square would push the count above
    // that.
    EXPECT_NEAR(green, 900, 40) << "one 30 x 30 square, turned";
    texCam->backgroundColor = Color(0, 0, 1, 1);
    CaptureFrame();
    // (5, 5) was never under either square, so wiping only the drawn area would leave it clear.
    EXPECT_TRUE(Near(rt->ReadPixel(5, 5), Color::blue())) << "a new clear colour fills the whole texture";
}

}  // namespace
