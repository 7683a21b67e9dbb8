// soundgen: synthesises every sound the game plays from a table of recipes
// (sounds.json) into the generated resource folder. Deterministic: each file's noise
// and melodies come from the table's seed and the file's own path only.
#include "Recipes.h"
#include "engine/audio/WavFile.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using soundgen::Json;

namespace {

// An empty only selects every sound. With list set nothing is written, so out may stay empty.
struct Options {
    std::string table;
    std::string out;
    std::string only;
    bool list = false;
};

// Exit codes of our own, so that a caller tells a bad table from a sanitizer's report
// (which exits with 1).
constexpr int kExitUsage = 2;
constexpr int kExitBadTable = 3;

void Usage() {
    std::cerr << "usage: soundgen --table sounds.json --out DIR [--only TEXT] [--list]\n"
                 "  --only TEXT  make only the sounds whose path contains TEXT\n"
                 "  --list       print the paths the table makes and stop\n"
                 "Exits with 2 for a wrong command line and 3 for a table it cannot make.\n";
}

// The width is a minimum: 7 becomes "007" and 1234 stays "1234".
std::string Padded(long long id) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%03lld", id);
    return buf;
}

// Paths are ours (the table is in the repository) but stay inside the output folder.
std::string CheckedPath(std::string p) {
    // Done before the check, so a leading backslash is refused like a leading slash, and both
    // spellings of a path compare equal in main's duplicate test.
    for (auto& c : p)
        if (c == '\\') c = '/';
    if (p.empty() || p.front() == '/' || p.find("..") != std::string::npos)
        throw std::runtime_error("bad path '" + p + "'");
    return p;
}

// path is the file that gets written and also feeds the noise seed, so renaming a sound changes
// its noise; the mirrors have no influence on it.
struct Target {
    std::string path;                  // resource path without extension
    std::vector<std::string> mirrors;  // further resource paths with the same bytes
};

// The first key found of "se", "bgm" and "path" decides the name: {"se": 7} gives Sound/SE/se_007.
// A mirror prefix is joined to that as plain text, so it must bring its own slash. Entries named
// by "path" get no prefix mirrors, but "alsoAt" works for all three kinds.
Target TargetOf(const Json& e, const Json& table) {
    Target t;
    auto mirrorsFor = [&](const char* kind, const std::string& base) {
        if (auto m = table.find("mirrors"); m != table.end() && m->contains(kind))
            for (auto& prefix : (*m)[kind]) t.mirrors.push_back(CheckedPath(prefix.get<std::string>() + base));
    };
    if (e.contains("se")) {
        t.path = "Sound/SE/se_" + Padded(e["se"].get<long long>());
        mirrorsFor("se", t.path);
    } else if (e.contains("bgm")) {
        t.path = "Sound/BGM/bgm_" + Padded(e["bgm"].get<long long>());
        mirrorsFor("bgm", t.path);
    } else if (e.contains("path")) {
        t.path = CheckedPath(e["path"].get<std::string>());
    } else {
        throw std::runtime_error("an entry needs \"se\", \"bgm\" or \"path\"");
    }
    // The same sound under further names (a built-in copy of a bundle track).
    if (auto a = e.find("alsoAt"); a != e.end())
        for (auto& extra : *a) t.mirrors.push_back(CheckedPath(extra.get<std::string>()));
    return t;
}

// Writes beside the target and then renames, so a half-written file never stands under the final
// name. Mirrors hard-linked to the old file are not written through; they keep the old bytes until
// Mirror links them again.
void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, file);
}

// Mirrors share the file when the file system allows it.
void Mirror(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    std::error_code ec;
    // A hard link cannot be made over an existing name, so the old one goes first. The two paths
    // must differ, or this would delete the source; main refuses duplicate paths before it gets
    // here.
    fs::remove(to, ec);
    fs::create_hard_link(from, to, ec);
    if (ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

// Reads the options and the table, then takes each entry through naming, rendering, levelling,
// encoding, writing and mirroring before the next one starts. The first entry that fails ends the
// run, and files already written stay.
int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances the loop's own i, so the value is not read again as an option. A missing value
        // ends the program with kExitUsage.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(kExitUsage);
            }
            return argv[++i];
        };
        if (a == "--table") o.table = value();
        else if (a == "--out") o.out = value();
        else if (a == "--only") o.only = value();
        else if (a == "--list") o.list = true;
        else {
            Usage();
            return kExitUsage;
        }
    }
    if (o.table.empty() || (o.out.empty() && !o.list)) {
        Usage();
        return kExitUsage;
    }

    const auto began = std::chrono::steady_clock::now();
    Json table;
    try {
        std::ifstream f(o.table);
        if (!f) throw std::runtime_error("cannot open the table");
        table = Json::parse(f, nullptr, true, true);  // comments allowed
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << o.table << ": " << e.what() << "\n";
        return kExitBadTable;
    }
    const double rate = table.value("rate", 22050.0);
    const uint64_t seed = table.value("seed", 1ull);
    // On a missing key this inserts null, which the list test then rejects.
    const Json& sounds = table["sounds"];
    if (!sounds.is_array()) {
        std::cerr << "soundgen: " << o.table << ": \"sounds\" must be a list\n";
        return kExitBadTable;
    }

    // Holds main paths and mirrors together, and is filled before the --only and --list tests, so
    // a clash is reported even when the entry is filtered out. An se of 7 clashes with a path of
    // "Sound/SE/se_007".
    std::set<std::string> seen;
    int made = 0, files = 0;
    for (size_t i = 0; i < sounds.size(); ++i) {
        const Json& e = sounds[i];
        std::string where = "entry " + std::to_string(i);
        try {
            Target t = TargetOf(e, table);
            where += " (" + t.path + ")";
            if (!seen.insert(t.path).second) throw std::runtime_error("made twice");
            for (auto& m : t.mirrors)
                if (!seen.insert(m).second) throw std::runtime_error("mirror " + m + " made twice");
            if (!o.only.empty() && t.path.find(o.only) == std::string::npos) continue;
            if (o.list) {
                std::cout << t.path << "\n";
                for (auto& m : t.mirrors) std::cout << m << "\n";
                continue;
            }
            soundgen::Params p(e);
            // A fresh generator per entry means that --only or a new table order leaves a sound's
            // noise unchanged. The entry's own "seed" gives a different variation of one sound; 0
            // has no effect on the XOR.
            soundgen::Rng rng(seed ^ soundgen::HashText(t.path) ^ static_cast<uint64_t>(p.Num("seed", 0)));
            std::vector<float> s = soundgen::Render(p, rng, rate);
            // Songs are treated as loops: fading both ends would leave a dip at the seam, so they
            // skip Declick. The fades only lower samples, so the peak set by Normalize is not
            // exceeded afterwards.
            const bool loop = e.value("recipe", "") == "song";
            soundgen::Normalize(s, p.Num("peak", loop ? 0.7 : 0.8));
            if (!loop) soundgen::Declick(s, rate, 0.003);
            const std::string bytes = engine::EncodeWav16(s, 1, static_cast<int>(rate));
            // Adding the extension as text keeps dots in a name, where replacing the extension
            // would cut "a.b" to "a.wav".
            const fs::path file = fs::path(o.out) / (t.path + ".wav");
            WriteFile(file, bytes);
            ++files;
            for (auto& m : t.mirrors) {
                Mirror(file, fs::path(o.out) / (m + ".wav"));
                ++files;
            }
            ++made;
        } catch (const std::exception& ex) {
            std::cerr << "soundgen: " << o.table << ": " << where << ": " << ex.what() << "\n";
            return kExitBadTable;
        }
    }
    // Listing prints nothing but paths on standard output, so the summary is left out.
    if (!o.list) {
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::cout << "soundgen: " << made << " sounds, " << files << " files in " << o.out << " (" << secs << " s)\n";
    }
    return 0;
}
