// stagedump PATH [--seed N]: a stage file read by the game's loader, printed as one JSON
// line on stdout: the stage name, the move limit, the clear targets (random colours
// drawn), and every board index with its codes, cell kind, warp, walls and piece records.
// Exits 0; non-zero with a one-line reason when the file cannot be read or loaded.
#include "engine/core/Log.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/stage/StageFileLoader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "stagedump: %s\n", why.c_str());
    return 2;
}

std::string Quote(const std::string& s) { return nlohmann::json(s).dump(); }

int Whole(float v) { return static_cast<int>(std::lround(v)); }

// The stage id a file name gives ("stage_12" -> 12; 0 when it gives none).
int StageIdOf(const std::string& name) {
    const std::string prefix = "stage_";
    if (name.rfind(prefix, 0) != 0) return 0;
    auto n = StageFileLoader::ParseWholeNumber(name.substr(prefix.size()));
    return n ? *n : 0;
}

std::string Dump(const std::string& name, const PuzzleStageData& data) {
    std::ostringstream o;
    const ClearMission& m = data.ClearMission;
    o << "{\"name\": " << Quote(name) << ", \"moves\": " << m.MoveCount
      << ", \"time_puzzle\": " << (m.IsTimePuzzle ? "true" : "false") << ", \"targets\": [";
    for (size_t i = 0; i < m.DeleteTargets.size(); ++i)
        o << (i ? ", " : "") << "[" << Quote(DeleteTargetName(m.DeleteTargets[i].deleteTarget)) << ", "
          << m.DeleteTargets[i].Count << "]";
    o << "], \"cells\": [";
    bool first = true;
    for (const auto& [index, codes] : data.DeployDatas) {
        o << (first ? "" : ", ") << "{\"x\": " << Whole(index.x) << ", \"y\": " << Whole(index.y) << ", \"codes\": [";
        first = false;
        for (size_t i = 0; i < codes.size(); ++i) o << (i ? ", " : "") << static_cast<int>(codes[i]);
        const GridData g = data.GetGridData(index);
        o << "], \"grid\": " << Quote(GridTypeName(g.GridType));
        if (g.GridType == GridType::Warp)
            o << ", \"warp\": {\"id\": " << static_cast<int>(g.WarpID) << ", \"in\": " << (g.IsWarpIn ? "true" : "false")
              << "}";
        o << ", \"walls\": [";
        const auto walls = data.GetWallData(index);
        for (size_t i = 0; i < walls.size(); ++i) o << (i ? ", " : "") << Quote(WallDirName(walls[i]));
        o << "], \"pieces\": [";
        bool noPiece = false;
        const auto pieces = data.GetPieceData(index, noPiece);
        for (size_t i = 0; i < pieces.size(); ++i)
            o << (i ? ", " : "") << "[" << Quote(PieceTypeName(pieces[i]->PieceType())) << ", "
              << Quote(PieceColorName(pieces[i]->Color)) << ", " << pieces[i]->Hp << "]";
        o << "], \"no_piece\": " << (noPiece ? "true" : "false") << "}";
    }
    o << "]}";
    return o.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    std::uint32_t seed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            auto n = StageFileLoader::ParseWholeNumber(argv[++i]);
            if (!n) return Fail("--seed needs a number");
            seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--help" || a == "-h") {
            std::fputs("usage: stagedump PATH [--seed N]\n", stdout);
            return 0;
        } else if (path.empty()) {
            path = a;
        } else {
            return Fail("one stage file at a time");
        }
    }
    if (path.empty()) return Fail("usage: stagedump PATH [--seed N]");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot read " + path);
    std::stringstream buf;
    buf << in.rdbuf();

    std::string name = path.substr(path.find_last_of('/') + 1);
    if (auto dot = name.find('.'); dot != std::string::npos) name = name.substr(0, dot);

    // The loader reports its faults through the game's log; the last error is the reason,
    // the others go to stderr as warnings.
    engine::Log::SetConsole(false);
    std::string lastError;
    std::vector<std::string> notes;
    engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) lastError = std::string(text);
        if (level >= engine::LogLevel::Warning) notes.emplace_back(text);
    });
    Helper::SetRandomSeed(seed);
    auto data = StageFileLoader::LoadFromText(buf.str(), name, StageIdOf(name));
    if (!data) {
        std::fprintf(stderr, "stagedump: %s: %s\n", path.c_str(), lastError.empty() ? "not a stage file" : lastError.c_str());
        return 3;
    }
    // A file that loads with faults (a bad rule, no rule, cells past the board) is
    // still a stage; its faults are reported beside the dump.
    for (const auto& n : notes) std::fprintf(stderr, "stagedump: %s: %s\n", path.c_str(), n.c_str());
    std::puts(Dump(name, *data).c_str());
    return 0;
}
