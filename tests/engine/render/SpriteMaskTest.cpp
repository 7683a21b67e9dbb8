// The sprite mask: sprites below its root, or asking for it, show only over its shape; the
// rest of the scene is untouched. Read from software-rendered frames.
#include "RenderFixture.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SpriteMask.h"

using namespace engine;

namespace {

class SpriteMaskTest : public RenderFixture {
protected:
    // A mask of two unit squares side by side, x -1..1, y 0..1, masking below `root`.
    SpriteMask* MakeMask(Transform* root, int ref = 1) {
        auto* go = GameObject::Create("Mask");
        auto mesh = Mesh::Create("cells");
        mesh->vertices = {{-1, 0, 0}, {-1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
        mesh->SetTriangles({0, 1, 2, 3, 0, 2, 4, 5, 6, 7, 4, 6});
        go->AddComponent<MeshFilter>()->mesh = mesh;
        auto* mask = go->AddComponent<SpriteMask>();
        mask->maskedRoot = root;
        mask->stencilRef = ref;
        return mask;
    }
    static Transform* Root(const std::string& name) { return GameObject::Create(name)->transform(); }
};

TEST_F(SpriteMaskTest, SpritesBelowTheRootShowOnlyOverTheMask) {
    Transform* board = Root("Pieces");
    MakeMask(board);
    // A piece half inside the board, half above its top row.
    auto* piece = AddSprite("piece", SolidSprite(Color::green(), 100, 200), {0.5f, 1, 0});
    piece->transform()->SetParent(board, true);
    auto* outside = AddSprite("effect", SolidSprite(Color::blue(), 100, 100), {-0.5f, 1.6f, 0});
    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({0.5f, 0.5f, 0}), Color::green())) << ColorText(PixelAt({0.5f, 0.5f, 0}));
    EXPECT_TRUE(Near(PixelAt({0.5f, 1.5f, 0}), Color::black())) << "above the top row: hidden";
    EXPECT_TRUE(Near(PixelAt({-0.5f, 1.6f, 0}), Color::blue())) << "a sprite outside the root is not masked";

    // Moved down into the board it shows whole; moved off to the side it is gone.
    piece->transform()->SetPosition({0.5f, 0.5f, 0});
    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({0.5f, 0.1f, 0}), Color::green()));
    EXPECT_TRUE(Near(PixelAt({0.5f, 0.9f, 0}), Color::green()));
    piece->transform()->SetPosition({1.6f, 0.5f, 0});
    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({1.6f, 0.5f, 0}), Color::black()));
    (void)outside;
}

TEST_F(SpriteMaskTest, ExplicitInteractionAndSeparateStencils) {
    // Two masks on different stencils: one for the board root, one for a sprite asking.
    Transform* board = Root("Pieces");
    MakeMask(board, 1);
    SpriteMask* other = MakeMask(nullptr, 2);
    other->transform()->SetPosition({0, -3, 0});  // squares at y -3..-2
    auto* asking = AddSprite("asking", SolidSprite(Color::red(), 300, 300), {0, -2.5f, 0});
    asking->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    asking->maskRef = 2;
    auto* wrongRef = AddSprite("wrong", SolidSprite(Color::green(), 100, 100), {0.5f, 0.5f, 0});
    wrongRef->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    wrongRef->maskRef = 2;
    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({0.5f, -2.5f, 0}), Color::red()));
    EXPECT_TRUE(Near(PixelAt({0.5f, -1.2f, 0}), Color::black())) << "outside its own mask";
    EXPECT_TRUE(Near(PixelAt({0.5f, 0.5f, 0}), Color::black())) << "stencil 2 does not cover the board";

    // A mask that is switched off lets nothing of its sprites through.
    other->gameObject()->SetActive(false);
    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({0.5f, -2.5f, 0}), Color::black()));
}

}  // namespace
