// The board mask: one square per playable cell, pieces above the top row hidden in a
// software-rendered frame, and the shader form's merging of non-playable inner cells.
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/VideoSystem.h"
#include "engine/input/Screen.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle_view/effects/SpritePiece_StencilMask.h"
#include "game/puzzle_view/effects/SpritesPieceMask.h"
#include "game/puzzle_view/skills/PuzzleSkillAttach.h"
#include "tests/game/puzzle/SkillFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace skill_test;

namespace {

class BoardMaskTest : public SkillFixture {
protected:
    static engine::Color PixelAt(engine::Vector3 world) {
        engine::Camera* cam = engine::Camera::main();
        engine::Vector3 s = cam->WorldToScreenPoint(world);
        return engine::VideoSystem::ReadPixel(static_cast<int>(s.x), engine::Screen::height() - 1 - static_cast<int>(s.y));
    }
    static float Diff(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    static engine::Color Capture(engine::Vector3 at) {
        engine::VideoSystem::RequestCapture();
        Frames(1);
        return PixelAt(at);
    }
};

TEST_F(BoardMaskTest, APieceAboveTheTopRowIsNotDrawn) {
    // Column 4 has a hole at y 5: no square there.
    Play(MakeStage(kStage, 30, {"R_Delete:6:9"}, {{{4, 5}, "232"}}));
    auto* mask = engine::FindObjectOfType<SpritePiece_StencilMask>();
    ASSERT_TRUE(mask) << "the board mask is built when the board is";
    auto* sm = mask->GetComponent<engine::SpriteMask>();
    ASSERT_TRUE(sm);
    int playable = 0;
    for (const Grid* g : Pool()->Grids_Array()) playable += g->IsGenerateNormalPieceAtFirst() || g->IsCanPutSpecialPieceAtFirst();
    EXPECT_EQ(mask->meshFilter->mesh->vertexCount(), 4 * playable) << "four corners per playable cell";
    EXPECT_EQ(static_cast<int>(mask->meshFilter->mesh->triangles().size()), 6 * playable);

    // The display would cover the edge of the board: hide it for the reading.
    PuzzleMainWindow::Current()->gameObject()->SetActive(false);
    NormalPiece2* piece = Piece(4, 9);
    ASSERT_TRUE(piece);
    const engine::Vector3 inside = piece->transform()->position();
    const engine::Vector3 above = inside + engine::Vector3(0, PuzzlePanel::PieceUnitSize.y, 0);
    const engine::Color boardHere = Capture(inside);

    // Lifted one cell above the top row: with the mask the cell shows what is behind it.
    const engine::Color empty = Capture(above);
    piece->transform()->SetPosition(above);
    const engine::Color masked = Capture(above);
    sm->SetEnabled(false);
    const engine::Color unmasked = Capture(above);
    EXPECT_LT(Diff(masked, empty), 0.05f) << "hidden above the board";
    EXPECT_GT(Diff(unmasked, empty), 0.2f) << "the same piece unmasked shows there";
    EXPECT_LT(Diff(unmasked, boardHere), 0.2f) << "and looks as it did in its cell";
    sm->SetEnabled(true);
    piece->transform()->SetPosition(inside);
    EXPECT_LT(Diff(Capture(inside), boardHere), 0.05f) << "inside the board it shows as before";
}

TEST_F(BoardMaskTest, TheFieldsRimIsPulledInAndSharedSidesStay) {
    // Two squares side by side and one above the left one, side 1, rim pulled in by 0.1.
    engine::GameObject* go = engine::GameObject::Create("mask");
    go->AddComponent<engine::MeshFilter>();
    auto* mask = go->AddComponent<SpritePiece_StencilMask>();
    mask->meshFilter = go->GetComponent<engine::MeshFilter>();
    mask->piece_SideLength = 1;
    mask->edgeInset = 0.1f;
    mask->CreateMesh({{engine::Vector3(0, 0, 0)}, {engine::Vector3(1, 0, 0)}, {engine::Vector3(0, 1, 0)}});
    const auto& v = mask->meshFilter->mesh->vertices;
    ASSERT_EQ(v.size(), 12u);
    using engine::Vector3;
    // Corners per square: lower left, upper left, upper right, lower right.
    const Vector3 want[] = {
        {0.1f, 0.1f, 0}, {0.1f, 1, 0}, {1, 1, 0}, {1, 0.1f, 0},        // neighbours right and above
        {1, 0.1f, 0}, {1, 0.9f, 0}, {1.9f, 0.9f, 0}, {1.9f, 0.1f, 0},  // neighbour left
        {0.1f, 1, 0}, {0.1f, 1.9f, 0}, {0.9f, 1.9f, 0}, {0.9f, 1, 0},  // neighbour below
    };
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(v[i].x, want[i].x, 1e-5) << i;
        EXPECT_NEAR(v[i].y, want[i].y, 1e-5) << i;
    }
}

TEST_F(BoardMaskTest, TheShaderFormMergesHolesIntoRuns) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> holes;  // non-playable cells
        int rectCount;
        std::vector<engine::Vector4> rects;  // left, bottom, right, top (cell size 1, half side 0.5)
    };
    const Case cases[] = {
        {"no hole", {}, -1, {engine::Vector4(0)}},
        {"one hole", {{3, 4}}, 0, {{2.5f, 3.5f, 3.5f, 4.5f}}},
        {"a column run", {{3, 4}, {3, 5}, {3, 6}}, 0, {{2.5f, 3.5f, 3.5f, 6.5f}}},
        {"two runs side by side over the same rows", {{3, 4}, {3, 5}, {4, 4}, {4, 5}}, 0, {{2.5f, 3.5f, 4.5f, 5.5f}}},
        {"side by side over other rows", {{3, 4}, {3, 5}, {4, 5}, {4, 6}}, 1,
         {{2.5f, 3.5f, 3.5f, 5.5f}, {3.5f, 4.5f, 4.5f, 6.5f}}},
        {"the lowest and highest rows never count", {{2, 0}, {2, 10}}, -1, {engine::Vector4(0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* go = engine::GameObject::Create("mask");
        auto* m = go->AddComponent<SpritesPieceMask>();
        m->PieceMaterial = engine::Material::Create("Sprites/Default");
        m->piece_SideLength = 0.5f;
        std::vector<SpritesPieceMask::Cell> cells;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 11; ++y) {
                bool hole = false;
                for (auto& h : c.holes) hole = hole || (h.first == x && h.second == y);
                cells.push_back({engine::Vector2(x, y), engine::Vector3(x, y, 0), !hole});
            }
        m->SetPieceMask(cells, 11);
        EXPECT_EQ(m->PieceMaterial->GetInt("rectCount"), c.rectCount);
        const auto& got = m->PieceMaterial->GetVectorArray("rectSidePos");
        ASSERT_EQ(got.size(), c.rects.size());
        for (size_t i = 0; i < got.size(); ++i)
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], c.rects[i][k], 1e-4) << i << "." << k;
        // The toggle masks nothing, then the rectangles again.
        m->CloseShader();
        EXPECT_EQ(m->PieceMaterial->GetInt("rectCount"), -1);
        m->CloseShader();
        EXPECT_EQ(m->PieceMaterial->GetInt("rectCount"), c.rectCount);
    }
}

}  // namespace
