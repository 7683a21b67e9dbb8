/*
 * Turns the text of a puzzle stage into a PuzzleStageData. The text comes from the asset bundle or
 * the built-in resources, is bound as JSON to a StageFile, and is then converted into a clear
 * mission and a map of piece codes by board index. Damage to the JSON structure ends the load with
 * a null pointer, while a bad rule line or cell code is dropped and the rest still counts. The
 * steps share no state: each hands its result to the next by argument or return value.
 */
#include "game/puzzle/stage/StageFileLoader.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/store/DataManager.h"
#include "game/puzzle/stage/PuzzleStageData.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>

namespace {

// Narrows the view from both ends, so the result points into the caller's characters and must not
// outlive them. Blank text gives an empty view. The cast to unsigned char is needed because
// isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Calls fn with each part of s between separators (views into s: a board has about a
// hundred cells, each with its codes, so nothing is copied).
template <class Fn>
void ForEachPart(std::string_view s, char sep, Fn&& fn) {
    size_t start = 0;
    // The part after the last separator is passed on too, so fn runs once more than there are
    // separators: "1,,3" gives "1", "" and "3", and an empty s gives one empty part. Callers rely
    // on the empty parts to keep their count of positions right.
    while (true) {
        const size_t at = s.find(sep, start);
        fn(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return;
        start = at + 1;
    }
}

void FileError(const std::string& fileName, const std::string& why) {
    engine::Log::Error("stage data file '" + fileName + ".txt' error... " + why);
}

}  // namespace

// from_chars reads a minus sign but no plus sign, so a leading plus is stepped over first. The
// whole text must be used up: "12a" fails because ptr stops before e, and a number too large for
// int fails through ec. Blanks are not skipped, so callers trim beforehand.
std::optional<int> StageFileLoader::ParseWholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char* b = text.data();
    const char* e = b + text.size();
    if (*b == '+') ++b;
    int value = 0;
    auto [ptr, ec] = std::from_chars(b, e, value);
    if (ec != std::errc() || ptr != e || b == e) return std::nullopt;
    return value;
}

// --- loading ---------------------------------------------------------------------------------

std::string StageFileLoader::LoadTextAssetFromAB(const std::string& fileName, bool& found) {
    // Cleared first so that each early return reports a miss. The flag is separate from the text
    // because an asset that exists but is empty also returns an empty string.
    found = false;
    AssetLoader* loader = AssetLoader::Instance();
    if (!loader) return {};
    auto asset = loader->GetImmediate<engine::TextAsset>(
        AssetLoader::Type::PuzzleResources, fileName + ".txt", "assets/resources/puzzlestagefiles/" + fileName + ".txt",
        "assets/resources/puzzlestagefiles" + AssetLoader::AssetExtensionAndTag, true);
    if (!asset) return {};
    found = true;
    return asset->text;
}

std::shared_ptr<PuzzleStageData> StageFileLoader::LoadFromFile(int stageId) {
    const std::string fileName = "stage_" + std::to_string(stageId);
    bool found = false;
    std::string text;
    // The manager is fetched only if one already exists; without it the built-in resources are
    // read. With bundles switched on, a stage absent from the bundle is not looked up in the
    // resources afterwards.
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    if (dm && dm->UseAssetBundle()) {
        text = LoadTextAssetFromAB(fileName, found);
    } else if (auto asset = engine::Resources::Load<engine::TextAsset>("PuzzleStageFiles/" + fileName)) {
        text = asset->text;
        found = true;
    }
    if (!found) {
        engine::Log::Error("can't find stage data file '" + fileName + ".txt'");
        return nullptr;
    }
    return LoadFromText(text, fileName, stageId);
}

std::shared_ptr<PuzzleStageData> StageFileLoader::LoadFromText(const std::string& text, const std::string& fileName,
                                                               int stageId) {
    StageFile file;
    // ParseStageFile has already logged the reason, so a null result needs no second message here.
    if (!ParseStageFile(text, fileName, file)) return nullptr;
    return StageFileToPuzzleStageData(file, stageId);
}

bool StageFileLoader::ParseStageFile(const std::string& text, const std::string& fileName, StageFile& out) {
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next test catches together with valid JSON that is not an object.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        FileError(fileName, "(not a JSON object)");
        return false;
    }
    // Clears whatever the caller's object held before. A later failure can leave some fields
    // filled, so out is meaningful only when the result is true.
    out = StageFile{};
    out.FileName = fileName;
    // Absent and null keys keep their defaults; a present value of another type is a
    // damaged or hostile file.
    if (auto it = j.find("Count"); it != j.end() && !it->is_null()) {
        // The range is tested in 64 bits before the value is narrowed to int: 2147483647 passes
        // and 2147483648 is refused. A number written with a fraction, such as 20.0, is stored as
        // floating point and is refused as well.
        const bool fits = it->is_number_unsigned() ? it->get<std::uint64_t>() <= 2147483647u
                          : it->is_number_integer() ? it->get<std::int64_t>() >= -2147483647 - 1 &&
                                                          it->get<std::int64_t>() <= 2147483647
                                                    : false;
        if (!fits) {
            FileError(fileName, "(Count is not a whole number)");
            return false;
        }
        out.Count = static_cast<int>(it->get<std::int64_t>());
    }
    if (auto it = j.find("Board"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) {
            FileError(fileName, "(Board is not a text)");
            return false;
        }
        out.Board = it->get<std::string>();
    }
    if (auto it = j.find("Rule"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) {
            FileError(fileName, "(Rule is not a list)");
            return false;
        }
        for (const auto& r : *it) {
            // An entry of the wrong JSON type rejects the whole file, whereas a text entry with a
            // bad format passes here and is skipped later by LoadRuleData.
            if (!r.is_string()) {
                FileError(fileName, "(a Rule entry is not a text)");
                return false;
            }
            out.Rule.push_back(r.get<std::string>());
        }
    }
    return true;
}

// --- converting --------------------------------------------------------------------------------

std::shared_ptr<PuzzleStageData> StageFileLoader::StageFileToPuzzleStageData(const StageFile& file, int stageId) {
    auto data = std::make_shared<PuzzleStageData>();
    data->StageID = stageId;
    data->ClearMission = CreateClearMission(file, LoadRuleData(file));
    data->DeployDatas = CreateDeployDatas(file);
    return data;
}

// The match is exact, so the spelling "R_Socre" is the one that selects Sorce. Any text not listed
// counts as Delete.
StageFileLoader::RuleType StageFileLoader::StringToRuleType(const std::string& text) {
    if (text == "R_Delete") return RuleType::Delete;
    if (text == "R_Create") return RuleType::Create;
    if (text == "R_Socre") return RuleType::Sorce;
    if (text == "R_Use") return RuleType::Use;
    return RuleType::Delete;
}

// The single digits 1 to 6 map to the enum values 0 to 5, so "3" becomes value 2; this depends on
// the order of DeleteTarget. Unlisted text, including an empty one, asks for a random target.
DeleteTarget StageFileLoader::StringToDeleteTarget(const std::string& text) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '6') return static_cast<DeleteTarget>(text[0] - '1');
    if (text == "30") return DeleteTarget::Chart;
    if (text == "40") return DeleteTarget::AdvancedChart;
    if (text == "45") return DeleteTarget::BlueChart;
    if (text == "110") return DeleteTarget::Key;
    if (text == "401") return DeleteTarget::Statue;
    if (text == "501") return DeleteTarget::Statue_Collaboration;
    return DeleteTarget::Normal_Random;
}

std::optional<std::vector<StageFileLoader::RuleData>> StageFileLoader::LoadRuleData(const StageFile& file) {
    if (file.Rule.empty()) {
        engine::Log::Error("stage file '" + file.FileName + "' don't had any rule !!! ...");
        return std::nullopt;
    }
    std::vector<RuleData> rules;
    for (const std::string& raw : file.Rule) {
        const std::string_view line = Trim(raw);
        std::string_view parts[3];
        size_t partCount = 0;
        // Counting goes on past three although only three parts are stored, so "a:b:c:d" reaches 4
        // and is refused instead of being cut short. A line such as "R_Delete: 3 :20" becomes
        // Delete, target value 2, count 20.
        ForEachPart(line, ':', [&](std::string_view p) {
            if (partCount < 3) parts[partCount] = Trim(p);
            ++partCount;
        });
        if (partCount != 3) {
            engine::Log::Error("stage file '" + file.FileName + "' rule data error !!! ... :" + std::string(line));
            continue;
        }
        std::optional<int> count = ParseWholeNumber(parts[2]);
        if (!count) {
            // Not a count we can play to; the rest of the stage stays usable.
            engine::Log::Error("stage file '" + file.FileName + "' rule count error !!! ... :" + std::string(line));
            continue;
        }
        // A zero count asks for nothing and is dropped without a message. The returned list can
        // therefore be empty even though the file has rules.
        if (*count == 0) continue;
        rules.push_back({StringToRuleType(std::string(parts[0])), StringToDeleteTarget(std::string(parts[1])), *count});
    }
    return rules;
}

ClearMission StageFileLoader::CreateClearMission(const StageFile& file,
                                                 const std::optional<std::vector<RuleData>>& rules) {
    std::optional<ClearMission> mission;
    std::vector<TargetData> targets;
    std::vector<DeleteTarget> drawn;
    if (rules) {
        for (const RuleData& r : *rules) {
            if (r.Rule == RuleType::Delete) {
                if (r.Target == DeleteTarget::Normal_Random) {
                    // The draw is told of the earlier random draws in this file, but not of the
                    // targets that rules name directly.
                    DeleteTarget t = ClearMission::GetRandomIndex(drawn);
                    drawn.push_back(t);
                    targets.emplace_back(t, r.Count);
                } else {
                    targets.emplace_back(r.Target, r.Count);
                }
            } else if (r.Rule == RuleType::Sorce) {
                // A score rule ends the reading, so rules after it have no effect. Delete targets
                // collected before it still win, because the mission is built anew from them after
                // the loop. Create and Use rules add no target.
                mission = ClearMission(file.Count, false, {TargetData(DeleteTarget::Score, r.Count)});
                break;
            }
        }
    }
    if (!targets.empty()) mission = ClearMission(file.Count, false, targets);
    if (!mission) {
        // A stage needs at least one row on the mission panel: a file without usable
        // rules plays for the default score with its own move limit.
        engine::Log::Warning("stage file '" + file.FileName + "' has no delete or score target; a score of 100 is used");
        mission = ClearMission(file.Count, false, {TargetData(DeleteTarget::Score, 100)});
    }
    return *mission;
}

// Larger y is higher on the board, so an even warp code moves one row up and an odd one a row
// down. From cell 0 at (0, 9) an even code lands at (0, 10), above the rows that the board text
// fills.
engine::Vector2 StageFileLoader::IndexOffset(engine::Vector2 index, PieceDataType code) {
    if (!IsWarpCode(code)) return index;
    const int c = static_cast<int>(code);
    return c % 2 == 0 ? engine::Vector2(index.x, index.y + 1) : engine::Vector2(index.x, index.y - 1);
}

bool StageFileLoader::IsHadWarp(engine::Vector2 index, const DeployMap& map) {
    const auto* codes = map.Find(index);
    return codes && !codes->empty() && IsWarpCode(codes->front());
}

void StageFileLoader::BoardStringToDeployDatas(std::string_view cellText, engine::Vector2 index, DeployMap& map) {
    engine::Vector2 at = index;
    ForEachPart(cellText, '/', [&](std::string_view part) {
        std::optional<int> n = ParseWholeNumber(Trim(part));
        if (!n) return;
        const auto code = static_cast<PieceDataType>(*n);
        // The moved position is kept for the remaining parts of the cell, so codes written after a
        // warp code are tried at the warp's place and not at index.
        at = IndexOffset(at, code);
        // A cell that begins with a warp code takes no further codes, so its first warp stays the
        // only entry. IsHadWarp can therefore look at the front code alone.
        if (IsHadWarp(at, map)) return;
        map[at].push_back(code);
    });
}

StageFileLoader::DeployMap StageFileLoader::CreateDeployDatas(const StageFile& file) {
    DeployMap map;
    if (file.Board.empty()) return map;
    int ignored = 0;
    size_t i = 0;
    // Cells run left to right from the top row: cell 0 is (0, 9), cell 9 is (0, 8) and cell 80 is
    // (8, 1). Rows 0 and 10 are reached only through the warp offset.
    ForEachPart(file.Board, ',', [&](std::string_view cell) {
        if (i >= static_cast<size_t>(BoardCells)) {
            // Beyond the board: these would land in the frame rows or below the board.
            ignored += Trim(cell).empty() ? 0 : 1;
        } else {
            BoardStringToDeployDatas(Trim(cell), CellIndex(static_cast<int>(i)), map);
        }
        // Blank cells advance the count too, since the position in the text is what fixes the
        // board index.
        ++i;
    });
    if (ignored > 0)
        engine::Log::Warning("stage file '" + file.FileName + "' has " + std::to_string(ignored) +
                             " cells past the board; they are ignored");
    return map;
}
