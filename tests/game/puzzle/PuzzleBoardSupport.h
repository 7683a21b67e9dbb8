#pragma once
// A puzzle board built headless from a fixture stage file: the panel, its pool and the play
// record, without the puzzle scene around them.
#include "engine/core/GameObject.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle/pieces/NormalPiece2.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/stage/StageFileLoader.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "support/HeadlessTest.h"

#include <fstream>
#include <sstream>
#include <string>

class PuzzleBoardTest : public HeadlessTest {
protected:
    static std::shared_ptr<PuzzleStageData> Fixture(const std::string& name) {
        std::ifstream in(std::string(LUMORA_TEST_SOURCE_DIR) + "/game/puzzle/fixtures/" + name + ".json");
        std::stringstream s;
        s << in.rdbuf();
        auto d = StageFileLoader::LoadFromText(s.str(), "stage_" + name, 1);
        EXPECT_TRUE(d) << name;
        return d;
    }

    // A board of the fixture with its pieces built, as the puzzle start builds it.
    PiecePool* Build(const std::string& name, std::uint32_t seed = 3) { return Build(Fixture(name), seed); }
    PiecePool* Build(std::shared_ptr<PuzzleStageData> stage, std::uint32_t seed = 3) {
        Helper::SetRandomSeed(seed);
        engine::GameObject* go = engine::GameObject::Create("PuzzleManager");
        record_ = go->AddComponent<PuzzleDataManager>();
        record_->Init();
        for (const char* child : {"BGPanel", "PiecePanel"}) engine::GameObject::Create(child)->transform()->SetParent(go->transform(), false);
        panel_ = go->AddComponent<PuzzlePanel>();
        panel_->Init(nullptr, std::move(stage), false);
        return panel_->Pool();
    }

    static NormalPiece2* Normal(PiecePool* pool, engine::Vector2 v) { return dynamic_cast<NormalPiece2*>(pool->GetPiece(v)); }

    PuzzlePanel* panel_ = nullptr;
    PuzzleDataManager* record_ = nullptr;
};
