// Stage files come from the stage bundle, which is downloaded: any bytes must load into a
// stage or be refused with a log line, never crash or run away.
#include "FuzzSupport.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/stage/StageFileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    Helper::SetRandomSeed(1);
    auto stage = StageFileLoader::LoadFromText(std::string(fuzz::Bytes(data, size)), "stage_1", 1);
    if (!stage) return 0;
    // Everything the board builder asks of a stage.
    for (const auto& [index, codes] : stage->DeployDatas) {
        (void)stage->GetGridData(index);
        (void)stage->GetWallData(index);
        bool noPiece = false;
        (void)stage->GetPieceData(index, noPiece);
    }
    return 0;
}
