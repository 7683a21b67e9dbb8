/*
 * Packs the files of a resource folder into asset bundles and writes a manifest with each bundle's
 * hash, size and dependencies. ParseArgs fills the Options, and Run does the rest: it lists the
 * files, groups them into Plans by top-level name or by a layout file, settles the bundle names
 * and has Resolve turn dependency texts into indexes. Writing starts only after that, so a
 * clashing name, a file packed twice or a dependency cycle is reported before the first bundle is
 * written. Failures come back as false with a text in error.
 */
#include "BundleTool.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/BundleCache.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

namespace bundletool {
namespace fs = std::filesystem;
namespace {

// Once Run has settled the names, every bundle name ends in one of these two.
constexpr const char* kTagOrdinary = ".cat_asset.0";
constexpr const char* kTagFirst = ".cat_asset.1";

// Filled in stages: the plan functions set key, name, files and depends, Run completes the name,
// and Resolve fills direct and recursive. Those two hold positions in the vector of plans, so it
// must not be reordered after Resolve.
struct Plan {
    std::string key;   // the folder or file it was made from, relative to the resource folder
    std::string name;  // bundle name
    bool first = false;
    std::vector<std::string> files;      // relative paths
    std::vector<std::string> depends;    // as written (keys or bundle names)
    std::vector<size_t> direct;          // resolved
    std::vector<size_t> recursive;       // resolved, dependencies before dependents
};

// Works byte by byte. The unsigned char parameter matters because std::tolower is undefined for
// negative values, which bytes above 127 can be where char is signed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool HasTag(const std::string& name) {
    auto ends = [&](const char* t) {
        std::string tail(t);
        // The length test comes first because the subtraction would wrap around for a name shorter
        // than the tag. "ui.cat_asset.0" matches, "ui.cat_asset.0.bak" does not.
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    return ends(kTagOrdinary) || ends(kTagFirst);
}

// Every file under the folder, by path relative to it ("/" separated), in byte order.
// Hidden files and folders (".name") are left out.
bool ListFiles(const fs::path& root, std::vector<std::string>& out, std::string& error) {
    std::error_code ec;
    // The error_code forms do not throw here; an error ends the loop and is reported after it.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string leaf = it->path().filename().string();
        if (!leaf.empty() && leaf[0] == '.') {
            // Skipping the entry alone is not enough: the walk would still enter the hidden folder
            // and list files whose own names have no dot in front.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        std::string rel = fs::relative(it->path(), root).generic_string();
        // One unusable name fails the whole build instead of being left out silently.
        if (!engine::AssetBundle::IsSafeName(rel, "lumora_bundle")) {
            error = "unusable file name under the resource folder: " + rel;
            return false;
        }
        out.push_back(rel);
    }
    if (ec) {
        error = "cannot list " + root.string() + ": " + ec.message();
        return false;
    }
    // Directory iteration has no fixed order. Sorting makes the order of files within the bundles
    // independent of the file system.
    std::sort(out.begin(), out.end());
    return true;
}

std::vector<std::string> FilesUnder(const std::vector<std::string>& all, const std::string& folder) {
    std::vector<std::string> out;
    // The slash keeps folder "ui" from also taking "ui2/a.png". The result keeps the order of the
    // full list.
    const std::string prefix = folder + "/";
    for (const auto& f : all)
        if (f.rfind(prefix, 0) == 0) out.push_back(f);
    return out;
}

// Groups by the first part of the path: "ui/a.png" and "ui/icons/b.png" both go to key "ui", while
// a top-level "readme.txt" is a bundle of its own. The map puts the plans in key order.
bool DefaultPlans(const fs::path& root, const std::vector<std::string>& files, const Options& o,
                  std::vector<Plan>& plans, std::string& error) {
    std::map<std::string, Plan> byKey;
    for (const auto& f : files) {
        auto slash = f.find('/');
        std::string key = slash == std::string::npos ? f : f.substr(0, slash);
        auto& p = byKey[key];
        p.key = key;
        p.files.push_back(f);
    }
    for (auto& [key, p] : byKey) {
        // Keys that differ only in case get the same name here, which Run then rejects as two
        // bundles with one name.
        p.name = o.prefix + Lower(key);
        plans.push_back(std::move(p));
    }
    (void)root;
    (void)error;
    return true;
}

// The prefix comes in with the command line's value and leaves with the layout's, if it has one;
// Run goes on to use it for the asset names.
bool LayoutPlans(const std::vector<std::string>& files, const Options& o, std::string& prefix,
                 std::vector<Plan>& plans, std::string& error) {
    auto text = engine::ReadFile(o.layoutFile);
    if (!text) {
        error = "cannot read the layout file " + o.layoutFile;
        return false;
    }
    // With exceptions off, malformed text gives a discarded value and ends in the same error as a
    // layout of the wrong shape.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("bundles") || !j["bundles"].is_array()) {
        error = "the layout file must be an object with a \"bundles\" list";
        return false;
    }
    if (j.contains("prefix")) {
        if (!j["prefix"].is_string()) {
            error = "the layout's prefix must be a text";
            return false;
        }
        // Has to be set before the loop, which builds default bundle names from it.
        prefix = j["prefix"].get<std::string>();
    }
    std::set<std::string> fileSet(files.begin(), files.end());
    for (const auto& b : j["bundles"]) {
        Plan p;
        if (!b.is_object()) {
            error = "each layout bundle must be an object";
            return false;
        }
        bool hasFolder = b.contains("folder") && b["folder"].is_string();
        bool hasFile = b.contains("file") && b["file"].is_string();
        // Equal means both or neither were given. A value that is not a text counts as not given.
        if (hasFolder == hasFile) {
            error = "each layout bundle names exactly one \"folder\" or \"file\"";
            return false;
        }
        if (hasFolder) {
            p.key = b["folder"].get<std::string>();
            while (!p.key.empty() && p.key.back() == '/') p.key.pop_back();
            // Trailing slashes are gone by now, so "ui/" and "ui" select the same files. An empty
            // key selects none and is refused below.
            p.files = FilesUnder(files, p.key);
            if (p.files.empty()) {
                error = "the layout folder '" + p.key + "' holds no files";
                return false;
            }
        } else {
            p.key = b["file"].get<std::string>();
            // The file must match exactly, including case, unlike the keys that dependencies refer
            // to.
            if (!fileSet.count(p.key)) {
                error = "the layout file '" + p.key + "' does not exist";
                return false;
            }
            p.files = {p.key};
        }
        if (b.contains("name")) {
            if (!b["name"].is_string()) {
                error = "a layout bundle's name must be a text";
                return false;
            }
            // Taken as written, with neither prefix nor lower case applied; Run may still add the
            // ending.
            p.name = b["name"].get<std::string>();
        } else {
            // With the prefix "assets/resources/", key "UI/Icons" gives
            // "assets/resources/ui/icons".
            p.name = prefix + Lower(p.key);
        }
        p.first = b.value("first", false);
        if (b.contains("dependencies")) {
            if (!b["dependencies"].is_array()) {
                error = "dependencies of '" + p.key + "' must be a list";
                return false;
            }
            for (const auto& d : b["dependencies"]) {
                if (!d.is_string()) {
                    error = "dependencies of '" + p.key + "' must be texts";
                    return false;
                }
                // Kept as text because the bundle meant may come later in the layout. Resolve
                // looks it up once all plans exist.
                p.depends.push_back(d.get<std::string>());
            }
        }
        plans.push_back(std::move(p));
    }
    return true;
}

// First turns each dependency text into an index, then walks the graph once per bundle to collect
// everything it needs directly or indirectly.
bool Resolve(std::vector<Plan>& plans, std::string& error) {
    // A key matches regardless of case, a bundle name only exactly and with its ending, so the
    // names must be final before this runs. The first match wins.
    auto find = [&](const std::string& ref) -> long {
        for (size_t i = 0; i < plans.size(); ++i)
            if (Lower(plans[i].key) == Lower(ref) || plans[i].name == ref) return static_cast<long>(i);
        return -1;
    };
    for (auto& p : plans)
        for (const auto& d : p.depends) {
            long i = find(d);
            if (i < 0) {
                error = "'" + p.key + "' depends on '" + d + "', which is no bundle of this build";
                return false;
            }
            // One bundle may be named twice, say by key and by bundle name; it is entered once.
            if (std::find(p.direct.begin(), p.direct.end(), static_cast<size_t>(i)) == p.direct.end())
                p.direct.push_back(static_cast<size_t>(i));
        }
    // Depth first; a bundle's dependencies come before it.
    for (size_t start = 0; start < plans.size(); ++start) {
        // The state starts afresh for each bundle because each needs its own complete list, even
        // where two share dependencies.
        std::vector<int> state(plans.size(), 0);  // 0 new, 1 on the path, 2 done
        std::vector<size_t> order;
        bool cycle = false;
        std::function<void(size_t)> visit = [&](size_t i) {
            if (cycle || state[i] == 2) return;
            // Meeting a bundle that is still on the current path means the path leads back to it:
            // A to B to A, or a bundle that names itself.
            if (state[i] == 1) {
                cycle = true;
                return;
            }
            state[i] = 1;
            for (size_t d : plans[i].direct) visit(d);
            state[i] = 2;
            // Added only after its own dependencies. If A needs B and B needs C, the order for A
            // is C, B; A itself is left out.
            if (i != start) order.push_back(i);
        };
        visit(start);
        if (cycle) {
            error = "the dependencies of '" + plans[start].key + "' form a cycle";
            return false;
        }
        plans[start].recursive = std::move(order);
    }
    return true;
}

}  // namespace

const char* Usage() {
    return "usage: lumora_bundle <resource-folder> <out-folder> [--layout FILE] [--first NAME]...\n"
           "                     [--prefix TEXT] [--quiet]\n"
           "Without a layout, every top-level folder (and every top-level file) of the resource\n"
           "folder becomes one bundle named <prefix><name in lower case>.cat_asset.0, or\n"
           ".cat_asset.1 for the names given with --first. The default prefix is\n"
           "\"assets/resources/\". Writes each bundle to <out-folder>/<bundle name> and the\n"
           "manifest to <out-folder>/original_dl.manifest.\n"
           "Exits with 2 for a wrong command line and 3 when the bundles cannot be made.\n";
}

bool ParseArgs(int argc, char** argv, Options& out, std::string& error) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i past the value, so the main loop does not see it again. The value is taken even
        // if it starts with a dash.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "--layout") {
            if (!value(out.layoutFile)) return false;
        } else if (a == "--first") {
            std::string v;
            if (!value(v)) return false;
            out.first.push_back(v);
        } else if (a == "--prefix") {
            if (!value(out.prefix)) return false;
        } else if (a == "--quiet") {
            out.quiet = true;
        } else if (a == "--help" || a == "-h") {
            // Not a fault but a marker: asking for help also returns false, and this text tells it
            // apart from a wrong command line.
            error = "help";
            return false;
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option " + a;
            return false;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) {
        error = "expected a resource folder and an out folder";
        return false;
    }
    out.resourceFolder = positional[0];
    out.outFolder = positional[1];
    return true;
}

bool Run(const Options& o, std::string& error) {
    const fs::path root(o.resourceFolder);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        error = "not a folder: " + o.resourceFolder;
        return false;
    }
    std::vector<std::string> files;
    if (!ListFiles(root, files, error)) return false;

    // A copy, because a layout may replace the prefix while the options stay constant.
    std::string prefix = o.prefix;
    std::vector<Plan> plans;
    if (o.layoutFile.empty()) {
        if (!DefaultPlans(root, files, o, plans, error)) return false;
    } else if (!LayoutPlans(files, o, prefix, plans, error)) {
        return false;
    }
    // Runs before the endings are added, since the ending depends on first. It compares keys
    // without case and can only switch first on, so a layout's own setting is kept.
    for (const auto& f : o.first) {
        bool found = false;
        for (auto& p : plans)
            if (Lower(p.key) == Lower(f)) p.first = found = true;
        if (!found) {
            error = "--first " + f + ": no bundle is made from that name";
            return false;
        }
    }
    std::set<std::string> names, packed;
    for (auto& p : plans) {
        // A name that already has an ending keeps it, whatever first says. Otherwise
        // "assets/resources/ui" becomes "assets/resources/ui.cat_asset.1" if first is set.
        if (!HasTag(p.name)) p.name += p.first ? kTagFirst : kTagOrdinary;
        if (!engine::AssetBundle::IsSafeName(p.name, "lumora_bundle")) {
            error = "unusable bundle name " + p.name;
            return false;
        }
        if (!names.insert(p.name).second) {
            error = "two bundles are named " + p.name;
            return false;
        }
        // Catches overlapping layout entries, such as folder "ui" together with file "ui/a.png".
        // The set also supplies the file count for the closing message.
        for (const auto& f : p.files)
            if (!packed.insert(f).second) {
                error = f + " would be packed into two bundles";
                return false;
            }
    }
    if (!Resolve(plans, error)) return false;

    engine::AssetBundleManifest manifest;
    for (const auto& p : plans) {
        engine::AssetBundleWriter writer(p.name);
        // The bundle itself is given only its direct dependencies; the full list goes into the
        // manifest.
        for (size_t d : p.direct) writer.AddDependency(plans[d].name);
        for (const auto& f : p.files) {
            auto bytes = engine::ReadFile((root / f).string());
            if (!bytes) {
                error = "cannot read " + f;
                return false;
            }
            // Assets are named by the prefix and the lower-case path, even in a bundle with a name
            // of its own: "UI/Ok.png" becomes "assets/resources/ui/ok.png" under the default
            // prefix.
            if (!writer.AddAsset(prefix + Lower(f), std::move(*bytes))) {
                error = "cannot add " + f + " to " + p.name;
                return false;
            }
        }
        const std::string path = o.outFolder + "/" + p.name;
        std::string why;
        if (!writer.Write(path, &why)) {
            error = "cannot write " + path + ": " + why;
            return false;
        }
        // Hash and size are taken from the file as it is on disk, not from what was handed to the
        // writer.
        auto written = engine::ReadFile(path);
        if (!written) {
            error = "cannot read back " + path;
            return false;
        }
        // The manifest keeps the size as a signed 32-bit number, so anything above 2147483647
        // bytes would not survive the cast below.
        if (written->size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max())) {
            error = p.name + " is larger than a manifest can say";
            return false;
        }
        engine::AssetBundleMeta meta;
        meta.bundleName = p.name;
        meta.hash = engine::Hash128::Compute(*written).ToString();
        meta.byteSize = static_cast<std::int32_t>(written->size());
        // Keeps Resolve's order, so a reader going through the list front to back meets each
        // dependency before the bundles that need it.
        for (size_t d : p.recursive) meta.dependenciesRecursive.push_back(plans[d].name);
        if (!o.quiet) std::printf("%s %10d %s\n", meta.hash.c_str(), meta.byteSize, meta.bundleName.c_str());
        manifest.metas.push_back(std::move(meta));
    }
    // Written last, so a failure in the loop leaves no new manifest, though bundles finished
    // before it stay in the out folder.
    const std::string manifestPath = o.outFolder + "/" + engine::AssetBundleManifest::kFileName;
    if (!engine::WriteFileAtomic(manifestPath, manifest.ToJson())) {
        error = "cannot write " + manifestPath;
        return false;
    }
    if (!o.quiet) std::printf("%zu bundles, %zu files -> %s\n", plans.size(), packed.size(), manifestPath.c_str());
    // Can only happen with a layout, as the default plans take every file. It is a notice, not a
    // failure.
    if (packed.size() < files.size() && !o.quiet)
        std::printf("%zu files are in no bundle of the layout\n", files.size() - packed.size());
    return true;
}

}  // namespace bundletool
