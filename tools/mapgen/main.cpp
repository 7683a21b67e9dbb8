// lumora_mapgen --resources DIR --out DIR
// Builds the island's base map, its map-object templates and its cloud layer from the
// layout in DIR/Map/ and the map-object master table, and writes them as .prefab files
// under the output folder (the generated resources of the build).
#include "IslandBuilder.h"

#include "engine/core/Engine.h"
#include "engine/storage/Files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reports the problem itself and returns false, so main only has to stop.
bool ReadJson(const fs::path& file, mapgen::Json& out) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "mapgen: cannot read %s\n", file.string().c_str());
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // The last two arguments turn exceptions off and allow comments in the file; a syntax error
    // therefore shows up as a discarded value.
    out = mapgen::Json::parse(ss.str(), nullptr, false, true);
    if (out.is_discarded()) {
        std::fprintf(stderr, "mapgen: %s is not JSON\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path resources, outDir;
    // Arguments are read in pairs. An unknown option is skipped along with its value, and a single
    // argument left at the end is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--resources") resources = argv[i + 1];
        else if (a == "--out") outDir = argv[i + 1];
    }
    if (resources.empty() || outDir.empty()) {
        std::fprintf(stderr, "usage: lumora_mapgen --resources DIR --out DIR\n");
        return 2;
    }
    mapgen::Json layout, objects, master;
    if (!ReadJson(resources / "Map/Island.json", layout) || !ReadJson(resources / "Map/MapObjects.json", objects) ||
        !ReadJson(resources / "GameMasterData_ja/MasterMapobject.json", master))
        return 1;

    // The builder creates a GameObject for its grid, so the engine has to be up, though without a
    // window.
    engine::EngineConfig config;
    config.headless = true;
    config.resourceRoots = {resources.string()};
    std::string error;
    if (!engine::Engine::Init(config, &error)) {
        std::fprintf(stderr, "mapgen: %s\n", error.c_str());
        return 1;
    }
    int rc = 0;
    // The builder throws when a required key is missing or has the wrong type. Catching it here
    // lets Shutdown run on that path too.
    try {
        mapgen::IslandBuilder builder(layout, objects, master);
        auto templates = builder.Build();
        // Warnings go to stderr and leave the exit code alone.
        for (const auto& w : builder.warnings()) std::fprintf(stderr, "mapgen: warning: %s\n", w.c_str());
        for (const auto& [name, json] : templates) {
            // Names such as "MapObjs/Clouds" contain a folder, which is created before writing.
            const fs::path file = outDir / (name + ".prefab");
            fs::create_directories(file.parent_path());
            if (!engine::WriteFileAtomic(file.string(), json.dump(1))) {
                std::fprintf(stderr, "mapgen: cannot write %s\n", file.string().c_str());
                // A failed write is remembered in the exit code, but the remaining templates are
                // still written.
                rc = 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mapgen: the layout is malformed: %s\n", e.what());
        rc = 1;
    }
    engine::Engine::Shutdown();
    return rc;
}
