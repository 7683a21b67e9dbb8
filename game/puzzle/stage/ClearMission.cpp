/*
 * Draws random colour targets and converts between clear targets, piece records and piece colours.
 * The conversions to a target answer nullopt for whatever no target counts, so callers must test
 * the result.
 */
#include "game/puzzle/stage/ClearMission.h"

#include "engine/core/Log.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/stage/ChartPieceData.h"
#include "game/puzzle/turn/PuzzleDataManager.h"

#include <algorithm>

DeleteTarget ClearMission::GetRandomIndex(const std::vector<DeleteTarget>& avoid) {
    int draw = 0;
    for (int i = 0; i < 99; ++i) {
        // The cast below works because colour targets are numbered from 0, in step with the draw.
        draw = Helper::RandomRange(0, PuzzleDataManager::MaxColorCount);
        if (std::find(avoid.begin(), avoid.end(), static_cast<DeleteTarget>(draw)) == avoid.end())
            return static_cast<DeleteTarget>(draw);
    }
    engine::Log::Error("loop!!!!!!!");
    // Reached only when each draw was in avoid, so the answer repeats one of those targets.
    return static_cast<DeleteTarget>(draw);
}

std::optional<DeleteTarget> ClearMission::ToDeleteTarget(const PieceData& pd) {
    switch (pd.PieceType()) {
        case PieceType::Chart:
            if (const auto* chart = dynamic_cast<const ChartPieceData*>(&pd)) {
                if (chart->ChartLevel == 1) return DeleteTarget::Chart;
                if (chart->ChartLevel == 2) return DeleteTarget::AdvancedChart;
                if (chart->ChartLevel == 3) return DeleteTarget::BlueChart;
            }
            // A chart whose level is not 1, 2 or 3 counts for no target.
            return std::nullopt;
        case PieceType::Key: return DeleteTarget::Key;
        case PieceType::Statue: return DeleteTarget::Statue;
        case PieceType::StatueCollaboration: return DeleteTarget::Statue_Collaboration;
        default: return std::nullopt;
    }
}

std::optional<DeleteTarget> ClearMission::ToDeleteTarget(PieceColor color) {
    const int c = static_cast<int>(color);
    if (c < 1 || c > 6) return std::nullopt;
    // Piece colours run from 1 and targets from 0: colour 3 gives target 2, and ToPieceColor adds
    // the 1 back.
    return static_cast<DeleteTarget>(c - 1);
}

PieceColor ClearMission::ToPieceColor(DeleteTarget target) {
    const int t = static_cast<int>(target);
    if (t >= 0 && t <= 5) return static_cast<PieceColor>(t + 1);
    return PieceColor::Color05;
}
