#pragma once
// Reads a stage file ("stage_" + id) from the built-in resources or the stage bundle into
// a PuzzleStageData. A stage file is data only: a field of the wrong type rejects the
// whole file, cells past the 81 of the board are ignored, and every fault is logged.
#include "engine/math/Math.h"
#include "game/puzzle/board/IndexMap.h"
#include "game/puzzle/stage/ClearMission.h"
#include "game/puzzle/stage/DeleteTarget.h"
#include "game/puzzle/stage/PieceDataType.h"
#include "game/puzzle/stage/StageFile.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PuzzleStageData;

class StageFileLoader {
public:
    enum class RuleType : int { Delete = 0, Create = 1, Sorce = 2, Use = 3 };

    struct RuleData {
        RuleType Rule = RuleType::Delete;
        DeleteTarget Target = DeleteTarget::Normal_Random;
        int Count = 0;
    };

    using DeployMap = IndexMap<std::vector<PieceDataType>>;

    // The cells of one board row and the number of playable rows a file fills.
    static constexpr int BoardColumns = 9;
    static constexpr int BoardCells = 81;

    static std::shared_ptr<PuzzleStageData> LoadFromFile(int stageId);
    // The same from a text already read; fileName is "stage_" + id.
    static std::shared_ptr<PuzzleStageData> LoadFromText(const std::string& text, const std::string& fileName,
                                                         int stageId);
    // Binds a JSON text to a stage file; false (logged) when the text is no JSON object or
    // a field has the wrong type.
    static bool ParseStageFile(const std::string& text, const std::string& fileName, StageFile& out);

    static std::shared_ptr<PuzzleStageData> StageFileToPuzzleStageData(const StageFile& file, int stageId);
    // No rule list (logged) when the file has none.
    static std::optional<std::vector<RuleData>> LoadRuleData(const StageFile& file);
    static ClearMission CreateClearMission(const StageFile& file, const std::optional<std::vector<RuleData>>& rules);
    static DeployMap CreateDeployDatas(const StageFile& file);
    static RuleType StringToRuleType(const std::string& text);
    static DeleteTarget StringToDeleteTarget(const std::string& text);
    // Places the codes of one cell text (codes separated by "/") at index.
    static void BoardStringToDeployDatas(std::string_view cellText, engine::Vector2 index, DeployMap& map);
    // Where a code goes: a warp exit one row up, a warp entrance one row down.
    static engine::Vector2 IndexOffset(engine::Vector2 index, PieceDataType code);
    // The codes at index begin with a warp code.
    static bool IsHadWarp(engine::Vector2 index, const DeployMap& map);
    // The board index of cell number i of a board text.
    static engine::Vector2 CellIndex(int i) { return engine::Vector2(i % BoardColumns, 9 - i / BoardColumns); }
    static std::string LoadTextAssetFromAB(const std::string& fileName, bool& found);
    // A whole number, optionally signed, nothing else.
    static std::optional<int> ParseWholeNumber(std::string_view text);
};
