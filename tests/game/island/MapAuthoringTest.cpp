// The island's authoring aids: the diamond tile grid, tile depth, the mask mesh and the
// mesh merges with their atlas remap.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/island/CombineMesh.h"
#include "game/island/Map.h"
#include "game/island/MapMaskMaker.h"
#include "game/island/MapMaskMaker2.h"
#include "game/island/MapTile.h"
#include "game/island/MergeMesh.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Builds small scenes in code and calls the authoring components directly, then checks the
// objects, meshes and materials they produce. Most results are read straight after the call
// without running a frame; only the mask feeder, which passes its cube to a material, is given
// one. Each test makes its own objects, and Quad supplies the mesh for the merge tests.
class MapAuthoringTest : public HeadlessTest {};

// A unit square on the ground in two triangles. Each corner's uv equals its x and z, so a corner
// can be recognised by index after a merge.
std::shared_ptr<engine::Mesh> Quad(const std::string& name) {
    auto m = engine::Mesh::Create(name);
    m->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

TEST_F(MapAuthoringTest, TheGridLaysStaggeredDiamondsFromTheTemplate) {
    GameObject* templ = GameObject::Create("tile");
    GameObject* go = GameObject::Create("Map");
    Map* grid = go->AddComponent<Map>();
    grid->templ = templ;
    grid->LoadAllPiece();
    // Ten columns by eighteen rows with the default counts.
    EXPECT_EQ(grid->mapPieces.size(), 180u);
    EXPECT_EQ(go->transform()->childCount(), 180);
    struct Row {
        int x, y;
        Vector3 centre;
    };
    // A centre lies at x = 3 * column, plus 1.5 on odd rows, and z = 0.75 * row. For (9, 17) that
    // is 27 + 1.5 = 28.5 and 17 * 0.75 = 12.75. The top and left corners are 0.75 and 1.5 away
    // from it.
    for (const Row& r : {Row{0, 1, {1.5f, 0, 0.75f}}, Row{9, 17, {28.5f, 0, 12.75f}}, Row{0, 0, {0, 0, 0}}}) {
        MapPiece* p = grid->Piece(r.x, r.y);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->CenterPos, r.centre);
        EXPECT_EQ(p->UpPos, r.centre + Vector3(0, 0, 0.75f));
        EXPECT_EQ(p->LeftPos, r.centre - Vector3(1.5f, 0, 0));
        ASSERT_TRUE(p->gameObject);
        EXPECT_EQ(p->gameObject->name, "sprite#_(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ")");
        EXPECT_EQ(p->gameObject->transform()->localPosition(), r.centre);
    }
    // The last row first, right to left.
    EXPECT_EQ(grid->mapPieces.front()->Index, Vector2(9, 17));
    // Building again replaces the tiles; other children stay.
    GameObject::Create("keep")->transform()->SetParent(go->transform(), false);
    grid->CountX = 2;
    grid->CountY = 2;
    grid->LoadAllPiece();
    // Two by two tiles and the kept child. No frame runs before the count, so the 180 old tiles
    // have to leave the parent during the call itself.
    EXPECT_EQ(go->transform()->childCount(), 5);
}

TEST_F(MapAuthoringTest, ATileOfAHigherLayerLiesLower) {
    GameObject* go = GameObject::Create("tile");
    go->transform()->SetPosition(Vector3(3, 1, 4));
    auto* tile = go->AddComponent<MapTile>();
    tile->SetLayer(20);
    const Vector3 p = go->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 3);
    // The layer sets the height outright: the starting height of 1 is replaced, not lowered by
    // 0.6.
    EXPECT_NEAR(p.y, -0.6f, 1e-6);
    EXPECT_FLOAT_EQ(p.z, 4);
}

TEST_F(MapAuthoringTest, TheMaskMeshTakesItsCornersAndTriangles) {
    GameObject* go = GameObject::Create("mask");
    go->transform()->SetPosition(Vector3(1, 0, 1));
    auto* maker = go->AddComponent<MapMaskMaker>();
    maker->meshFilter = go->AddComponent<engine::MeshFilter>();
    std::vector<MapMaskObj*> corners;
    for (auto [p, a] : std::vector<std::pair<Vector3, float>>{{{1, 0, 1}, 1}, {{3, 0, 1}, 0.5f}, {{1, 0, 4}, 0}}) {
        GameObject* c = GameObject::Create("c");
        c->transform()->SetParent(go->transform(), false);
        // Set in world space after parenting, while the mesh is in the maker's local space. With
        // the maker at (1, 0, 1), the corner at (3, 0, 1) becomes the vertex (2, 0, 0).
        c->transform()->SetPosition(p);
        auto* obj = c->AddComponent<MapMaskObj>();
        obj->Alpha = a;
        corners.push_back(obj);
    }
    maker->CorrectName();
    // The name is the child's index, an underscore and its alpha.
    EXPECT_EQ(go->transform()->GetChild(1)->gameObject()->name, "1_0.5");
    // Triangles are given as corner objects and become vertex indices by child order, hence 2, 0,
    // 1 below. Starting with the last corner shows that the order of this list is kept.
    maker->TrianglesList = {corners[2], corners[0], corners[1]};
    maker->Create2();
    auto mesh = maker->mesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertices, (std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}, {0, 0, 3}}));
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{2, 0, 1}));
    // The corner's alpha travels in both uv components.
    EXPECT_EQ(mesh->uv[1], Vector2(0.5f, 0.5f));

    GameObject* cube = GameObject::Create("cube");
    cube->transform()->SetPosition(Vector3(2, 3, 4));
    cube->transform()->SetLocalScale(Vector3(6, 1, 1));
    auto* feeder = go->AddComponent<MapMaskMaker2>();
    feeder->cube = cube;
    feeder->mat = engine::Material::Create("Sprites/Default");
    // The feeder writes to its material as frames run, so one must pass before the values can be
    // read.
    Frames(1);
    // The cube's position with 1 as the fourth component. The range below is its x scale, the only
    // one of the three that is not 1.
    EXPECT_EQ(feeder->mat->GetColor("_Cube"), engine::Color(2, 3, 4, 1));
    EXPECT_FLOAT_EQ(feeder->mat->GetFloat("_Range"), 6);
}

TEST_F(MapAuthoringTest, MergingCombinesTheTilesAndAMissingAtlasPictureStopsTheRemap) {
    GameObject* root = GameObject::Create("ground");
    auto* merge = root->AddComponent<MergeMesh>();
    for (int i = 0; i < 2; ++i) {
        GameObject* t = GameObject::Create("sprite#_" + std::to_string(i));
        t->transform()->SetParent(root->transform(), false);
        // Two units apart, so the second tile's vertices can be told from the first's.
        t->transform()->SetLocalPosition(Vector3(static_cast<float>(i) * 2, 0, 0));
        t->AddComponent<engine::MeshFilter>()->SetSharedMesh(Quad("q"));
        auto* r = t->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(engine::Material::Create("Sprites/Default"));
    }
    // No atlas in the resources: logged, and the coordinates stay as combined.
    merge->AtlasInResources = "Images/Map/NoSuchAtlas";
    engine::LogCapture log;
    merge->Merge();
    EXPECT_TRUE(log.Contains("is not in Resources folder"));
    auto* filter = root->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    auto mesh = filter->sharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, "ground_MergeMesh");
    EXPECT_EQ(mesh->vertexCount(), 8);
    // Each quad adds four vertices, so index 4 is the second tile's first corner, moved by that
    // tile's offset of 2.
    EXPECT_EQ(mesh->vertices[4], Vector3(2, 0, 0));
    // The second tile's second corner still has the quad's own uv, because the remap stopped
    // before changing it.
    EXPECT_EQ(mesh->uv[5], Vector2(1, 0));
    // Merging hides the source tiles instead of destroying them, which is what lets
    // DeleteMergeMesh bring them back.
    EXPECT_FALSE(root->transform()->GetChild(0)->gameObject()->activeSelf());
    merge->DeleteMergeMesh();
    // Read without a frame in between, so the filter must be removed at once and not at the end of
    // the frame.
    EXPECT_EQ(root->GetComponent<engine::MeshFilter>(), nullptr);
    EXPECT_TRUE(root->transform()->GetChild(0)->gameObject()->activeSelf());

    // The plain combine keeps the parts' materials, once each.
    GameObject* other = GameObject::Create("other");
    auto* combine = other->AddComponent<CombineMesh>();
    auto shared = engine::Material::Create("Sprites/Default");
    shared->name = "ground";
    // Three parts share one material object, so a list with one entry per part would have three
    // entries instead of one.
    for (int i = 0; i < 3; ++i) {
        GameObject* t = GameObject::Create("part");
        t->transform()->SetParent(other->transform(), false);
        t->AddComponent<engine::MeshFilter>()->SetSharedMesh(Quad("q"));
        t->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
    }
    combine->Merge();
    auto* renderer = other->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterials.size(), 1u);
    EXPECT_EQ(other->GetComponent<engine::MeshFilter>()->sharedMesh()->name, "other_CombineMesh");
}

}  // namespace
