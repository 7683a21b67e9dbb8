// lumora_artgen <recipes.json|recipe-dir>... <out-dir>
// Draws every sprite and atlas of the recipes into <out-dir> as PNG files with their
// .sprite.json / .atlas.json, plus artgen.manifest.json listing what was written (the next
// run removes files of its own that the recipes no longer name).
#define SDL_MAIN_HANDLED
#include "Packer.h"
#include "Painter.h"
#include "Recipe.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using ojson = nlohmann::ordered_json;  // written files keep their keys in a readable order
using namespace artgen;

namespace {

// The same name is read by RemoveStale at the start of the clean-up and written at the end of
// main. After a rename, the next run would find no earlier list and remove nothing.
constexpr const char* kManifest = "artgen.manifest.json";

// Tried in this order; the first entry is also the answer when none of them exists.
const char* const kFontCandidates[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
};

// The --font value wins, then a non-empty LUMORA_ARTGEN_FONT, then the first candidate on disk.
// The first two are returned without checking that the file exists.
std::string PickFont(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (const char* env = std::getenv("LUMORA_ARTGEN_FONT"); env && *env) return env;
    for (const char* c : kFontCandidates)
        if (fs::exists(c)) return c;
    return kFontCandidates[0];
}

// One entry of each top-level list per line: diffable and still small.
std::string Pretty(const ojson& j) {
    std::string out = "{\n";
    size_t k = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++k) {
        // The key goes through a JSON dump of its own so that quotes and backslashes in it are
        // escaped.
        out += "  " + json(it.key()).dump() + ": ";
        const ojson& v = it.value();
        // A list of plain numbers stays on one line, and so does a lone number, because iterating
        // a scalar yields the scalar itself. The manifest's "files" list holds texts, so it gets
        // one line per entry.
        bool numbers = std::all_of(v.begin(), v.end(), [](const ojson& e) { return e.is_number(); });
        if (v.is_array() && !v.empty() && !numbers) {
            out += "[\n";
            for (size_t i = 0; i < v.size(); ++i) out += "    " + v[i].dump() + (i + 1 < v.size() ? ",\n" : "\n");
            out += "  ]";
        } else {
            out += v.dump();
        }
        out += k + 1 < j.size() ? ",\n" : "\n";
    }
    return out + "}\n";
}

// Every output except the manifest and the preview goes through Claim, which records its path
// relative to the output folder. That record becomes the manifest's "files" list and decides what
// RemoveStale keeps, so a file written around Claim would be unknown to the next run.
class Writer {
public:
    explicit Writer(fs::path out) : out_(std::move(out)) {}

    // Claims an output file; two recipes writing the same file is a recipe fault.
    fs::path Claim(const std::string& rel) {
        // The claim comes before any writing, so the second recipe fails without overwriting the
        // first one's file. The extension is part of the name: "ui/ok.png" and "ui/ok.sprite.json"
        // do not collide.
        if (!files_.insert(rel).second) throw RecipeError("two recipes write \"" + rel + "\"");
        fs::path p = out_ / rel;
        fs::create_directories(p.parent_path());
        return p;
    }

    void Png(const std::string& path, const Canvas& c) {
        fs::path p = Claim(path + ".png");
        // SDL does not copy these pixels, it only points at them, so px has to outlive the
        // surface. The pitch passed below is in bytes: four per pixel, 400 for a picture 100 wide.
        std::vector<uint8_t> px = c.ToRgba8();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), c.w(), c.h(), 32, c.w() * 4, SDL_PIXELFORMAT_RGBA32);
        if (!s || IMG_SavePNG(s, p.string().c_str()) != 0) {
            if (s) SDL_FreeSurface(s);
            throw RecipeError("cannot write " + p.string() + ": " + IMG_GetError());
        }
        SDL_FreeSurface(s);
    }

    void Json(const std::string& rel, const ojson& j) {
        fs::path p = Claim(rel);
        // Binary mode keeps "\n" line ends on every platform, so the written bytes do not depend
        // on where the tool runs.
        std::ofstream o(p, std::ios::binary | std::ios::trunc);
        o << Pretty(j);
        if (!o) throw RecipeError("cannot write " + p.string());
    }

    const std::set<std::string>& files() const { return files_; }

private:
    fs::path out_;
    std::set<std::string> files_;
};

ojson BorderJson(const SpriteJob& s) { return ojson::array({s.border[0], s.border[1], s.border[2], s.border[3]}); }
ojson PivotJson(const SpriteJob& s) { return ojson::array({s.pivot[0], s.pivot[1]}); }

// Here pixelsPerUnit is always written, while an atlas entry has it only when the sprite set its
// own.
ojson SpriteMeta(const SpriteJob& s) {
    return ojson{{"pivot", PivotJson(s)}, {"pixelsPerUnit", s.pixelsPerUnit}, {"border", BorderJson(s)}};
}

// The path is passed separately from the sprite because aliases and atlas singles are listed under
// other names than s.path. The origin is cut to the bare file name, so the manifest does not
// change with the folder the recipes were read from.
ojson ManifestEntry(const std::string& path, const SpriteJob& s, const std::string& atlas) {
    ojson e{{"path", path}, {"size", {s.w, s.h}}, {"pivot", PivotJson(s)}, {"border", BorderJson(s)},
           {"pixelsPerUnit", s.pixelsPerUnit}, {"meta", s.writeMeta}, {"origin", fs::path(s.origin).filename().string()}};
    if (!atlas.empty()) e["atlas"] = atlas;
    return e;
}

Canvas Draw(const SpriteJob& s, Fonts& fonts) {
    Canvas c(s.w, s.h);
    try {
        Paint(s, c, fonts);
    } catch (const RecipeError& e) {
        // Paint's message gets the recipe file and the sprite put in front. Other exception types
        // pass through without that prefix.
        throw RecipeError(s.origin + ": sprite \"" + s.path + "\": " + e.what());
    }
    return c;
}

// Picture i of the result belongs to jobs[i], whichever thread drew it; main relies on this when
// it hands the pictures out again. All threads share the one Fonts object.
std::vector<Canvas> DrawAll(const std::vector<const SpriteJob*>& jobs, Fonts& fonts) {
    std::vector<std::optional<Canvas>> out(jobs.size());
    std::vector<std::string> errors(jobs.size());
    std::atomic<size_t> cursor{0};
    auto work = [&] {
        // fetch_add hands each index to exactly one thread, so the slots of out and errors need no
        // lock. A thread stops at its first index past the end.
        for (size_t i; (i = cursor.fetch_add(1)) < jobs.size();) {
            try {
                out[i].emplace(Draw(*jobs[i], fonts));
            } catch (const std::exception& e) {
                // An exception leaving a thread's function would terminate the program, so it is
                // kept as text and thrown again after the join. The other jobs still run to their
                // end.
                errors[i] = e.what();
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown, which the clamp lifts to 1.
    // With 16 cores n is 8: seven new threads plus the calling one.
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < n; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    std::vector<Canvas> pictures;
    pictures.reserve(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (!errors[i].empty()) throw RecipeError(errors[i]);  // the first in recipe order
        pictures.push_back(std::move(*out[i]));
    }
    return pictures;
}

// A single sprite file, its meta and its aliases.
void WriteSingle(Writer& w, const std::string& path, const SpriteJob& s, const Canvas& c, ojson& manifest,
                 const std::string& atlas) {
    // The sprite's own path and each alias get a full set: PNG, meta file if wanted, and manifest
    // entry.
    std::vector<std::string> paths{path};
    paths.insert(paths.end(), s.aliases.begin(), s.aliases.end());
    for (const std::string& p : paths) {
        w.Png(p, c);
        if (s.writeMeta) w.Json(p + ".sprite.json", SpriteMeta(s));
        manifest["sprites"].push_back(ManifestEntry(p, s, atlas));
    }
}

// Compares the file list of the previous manifest with the names in now, which must include the
// manifest's own name, since that is listed too. It has to run before the new manifest replaces
// the old one.
void RemoveStale(const fs::path& out, const std::set<std::string>& now) {
    std::ifstream in(out / kManifest);
    if (!in) return;
    // With exceptions off, broken JSON gives a discarded value that is no object, so a damaged
    // manifest ends in the return below and nothing is removed.
    json old = json::parse(in, nullptr, false);
    if (!old.is_object() || !old.contains("files") || !old["files"].is_array()) return;
    for (const json& f : old["files"]) {
        if (!f.is_string()) continue;
        std::string rel = f.get<std::string>();
        // Only files of our own making, inside the output folder.
        if (now.count(rel) || !IsSafeResourcePath(rel)) continue;
        std::error_code ec;
        // The error_code form does not throw, so a file that cannot be removed does not fail the
        // run.
        fs::remove(out / rel, ec);
    }
}

struct PreviewItem {
    std::string label;
    Canvas picture;
};

// A contact sheet of everything drawn, on a checkerboard, small sprites enlarged: for
// looking at the art without the game.
void WritePreview(const fs::path& file, const std::vector<PreviewItem>& items, Fonts& fonts) {
    // Two passes: the first finds each place and the total height, since the sheet's canvas needs
    // its size up front; the second draws.
    const int sheetW = 1600, labelH = 16, gap = 8;
    struct Place {
        int x, y, scale;
    };
    std::vector<Place> places;
    int x = gap, y = gap, rowH = 0;
    for (const PreviewItem& it : items) {
        int big = std::max(it.picture.w(), it.picture.h());
        // Goes by the longer side: 48 pixels become 144, 100 become 200, and 200 stay 200.
        int scale = big <= 64 ? 3 : big <= 128 ? 2 : 1;
        // At least 120 wide to leave room for the label. A 16x16 icon is shown at 48x48 in a cell
        // of 120x64.
        int w = std::max(it.picture.w() * scale, 120), h = it.picture.h() * scale + labelH;
        // The second test keeps a picture wider than the sheet from wrapping when it is already
        // first in its row, which would only add an empty row.
        if (x + w > sheetW && x > gap) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        places.push_back({x, y, scale});
        x += w + gap;
        rowH = std::max(rowH, h);
    }
    Canvas sheet(sheetW, y + rowH + gap);
    // Paint works on a SpriteJob, so background, checks and labels are built as throwaway sprites
    // with the same kind of layers a recipe has.
    SpriteJob bg;
    bg.w = sheet.w();
    bg.h = sheet.h();
    bg.layers = json::array({{{"shape", "rect"}, {"fill", "#d8d8d8"}}});
    Paint(bg, sheet, fonts);
    Canvas light(sheet.w(), sheet.h());
    for (size_t i = 0; i < items.size(); ++i) {
        const PreviewItem& it = items[i];
        const Place& p = places[i];
        // Checks behind the picture show its transparency.
        SpriteJob checks;
        checks.w = it.picture.w() * p.scale;
        checks.h = it.picture.h() * p.scale;
        checks.layers = json::array();
        // Every other row starts 8 pixels further right: squares at x 0, 16, 32 for cy 0, and at
        // 8, 24, 40 for cy 8.
        for (int cy = 0; cy < checks.h; cy += 8)
            for (int cx = (cy / 8) % 2 * 8; cx < checks.w; cx += 16)
                checks.layers.push_back({{"shape", "rect"}, {"rect", {cx, cy, 8, 8}}, {"fill", "#f4f4f4"}});
        // A canvas of the picture's exact size keeps squares that reach past its edge from
        // spilling onto the sheet.
        Canvas c(checks.w, checks.h);
        Paint(checks, c, fonts);
        sheet.DrawScaled(c, p.x, p.y, 1);
        sheet.DrawScaled(it.picture, p.x, p.y, p.scale);
        SpriteJob label;
        label.w = std::max(it.picture.w() * p.scale, 120);
        label.h = labelH;
        label.layers = json::array({{{"shape", "text"}, {"text", it.label}, {"size", 11}, {"fill", "#202020"}, {"align", "left"}}});
        Canvas l(label.w, label.h);
        Paint(label, l, fonts);
        sheet.DrawScaled(l, p.x, p.y + it.picture.h() * p.scale, 1);
    }
    std::vector<uint8_t> px = sheet.ToRgba8();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), sheet.w(), sheet.h(), 32, sheet.w() * 4, SDL_PIXELFORMAT_RGBA32);
    // Only a warning: the sprites and the manifest are already written by now, and the exit status
    // stays 0.
    if (!s || IMG_SavePNG(s, file.string().c_str()) != 0) std::fprintf(stderr, "artgen: cannot write the preview %s\n", file.string().c_str());
    if (s) SDL_FreeSurface(s);
}

int Usage() {
    std::fprintf(stderr, "usage: lumora_artgen [--font FILE] [--quiet] [--preview SHEET.png] [--only TEXT] <recipes.json|dir>... <out-dir>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::string fontPath, previewPath, previewOnly;
    bool quiet = false;
    std::vector<PreviewItem> preview;
    // Keeps a copy for the contact sheet when one was asked for (--only narrows it by path).
    auto keep = [&](const std::string& label, const Canvas& c) {
        // An empty --only text is found in any label, so without that option everything is kept.
        // Without --preview no picture is copied.
        if (!previewPath.empty() && label.find(previewOnly) != std::string::npos) preview.push_back({label, c});
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that lacks its value fails this test, falls through to the "--" check and ends
        // in the usage text.
        if (a == "--font" && i + 1 < argc) fontPath = argv[++i];
        else if (a == "--quiet") quiet = true;
        else if (a == "--preview" && i + 1 < argc) previewPath = argv[++i];
        else if (a == "--only" && i + 1 < argc) previewOnly = argv[++i];
        else if (a.rfind("--", 0) == 0) return Usage();
        else args.push_back(a);
    }
    if (args.size() < 2) return Usage();
    fs::path out = args.back();
    args.pop_back();

    auto t0 = std::chrono::steady_clock::now();
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: TTF_Init failed: %s\n", TTF_GetError());
        return 1;
    }
    int status = 0;
    size_t drawn = 0;
    {
        // The enclosing block ends before TTF_Quit, so the fonts are destroyed while SDL_ttf is
        // still running.
        Fonts fonts(PickFont(fontPath));
        try {
            Recipes recipes = LoadRecipes(args);
            fs::create_directories(out);
            Writer w(out);
            ojson manifest{{"sprites", ojson::array()}, {"atlases", ojson::array()}};

            // Draw everything first, in parallel; files are written afterwards in recipe order.
            std::vector<const SpriteJob*> jobs;
            // The jobs point into recipes, which must not change while they are in use. Plain
            // sprites come first, then each atlas's sprites; the loops below take the pictures in
            // the same order through next. With 3 plain sprites, the first atlas starts at picture
            // 3.
            for (const SpriteJob& s : recipes.sprites) jobs.push_back(&s);
            for (const AtlasJob& a : recipes.atlases)
                for (const SpriteJob& s : a.sprites) jobs.push_back(&s);
            std::vector<Canvas> drawnPictures = DrawAll(jobs, fonts);
            size_t next = 0;

            for (const SpriteJob& s : recipes.sprites) {
                const Canvas& c = drawnPictures[next++];
                WriteSingle(w, s.path, s, c, manifest, "");
                keep(s.path, c);
                ++drawn;
            }

            for (const AtlasJob& a : recipes.atlases) {
                std::vector<const Canvas*> pictures;
                std::vector<PackItem> items;
                for (const SpriteJob& s : a.sprites) {
                    pictures.push_back(&drawnPictures[next++]);
                    keep(a.path + ":" + s.path, *pictures.back());
                    // Positions are read back from items by the sprite's index, so this list must
                    // stay in step with a.sprites.
                    items.push_back({s.w, s.h});
                    ++drawn;
                }
                std::pair<int, int> size;
                try {
                    size = ShelfPack(items, a.padding, a.maxWidth);
                } catch (const std::runtime_error& e) {
                    throw RecipeError(a.origin + ": atlas \"" + a.path + "\": " + e.what());
                }
                Canvas sheet(size.first, size.second);
                ojson list = ojson::array();
                ojson names = ojson::array();
                // Singles land beside the atlas: for atlas "ui/icons", sprite "ok" becomes
                // "ui/ok". An atlas path without a folder leaves the bare name.
                std::string folder = fs::path(a.path).parent_path().generic_string();
                for (size_t i = 0; i < a.sprites.size(); ++i) {
                    const SpriteJob& s = a.sprites[i];
                    sheet.Blit(*pictures[i], items[i].x, items[i].y);
                    // rect: pixels, origin at the top-left of the atlas PNG.
                    ojson entry{{"name", s.path},
                                {"rect", {items[i].x, items[i].y, s.w, s.h}},
                                {"pivot", PivotJson(s)},
                                {"border", BorderJson(s)}};
                    if (s.ownPixelsPerUnit) entry["pixelsPerUnit"] = s.pixelsPerUnit;
                    list.push_back(std::move(entry));
                    names.push_back(s.path);
                    // With singles on, WriteSingle covers the aliases as well; otherwise only the
                    // aliases are written as separate files.
                    if (a.singles) WriteSingle(w, folder.empty() ? s.path : folder + "/" + s.path, s, *pictures[i], manifest, a.path);
                    else
                        for (const std::string& alias : s.aliases) {
                            // The copy has no aliases because WriteSingle would add the whole list
                            // to this path, and Claim would reject the alias as written twice.
                            SpriteJob only = s;
                            only.aliases.clear();
                            WriteSingle(w, alias, only, *pictures[i], manifest, a.path);
                        }
                }
                w.Png(a.path, sheet);
                ojson desc = ojson::object();
                if (a.pixelsPerUnit > 0) desc["pixelsPerUnit"] = a.pixelsPerUnit;
                desc["sprites"] = std::move(list);
                w.Json(a.path + ".atlas.json", desc);
                manifest["atlases"].push_back({{"path", a.path}, {"size", {size.first, size.second}}, {"sprites", names},
                                               {"singles", a.singles}, {"origin", fs::path(a.origin).filename().string()}});
            }

            std::set<std::string> files = w.files();
            files.insert(kManifest);
            // Comes after all sprites and atlases are written. An earlier error skips this step,
            // so the old files and the old manifest stay in place.
            RemoveStale(out, files);
            manifest["files"] = ojson(std::vector<std::string>(files.begin(), files.end()));
            std::ofstream m(out / kManifest, std::ios::binary | std::ios::trunc);
            m << Pretty(manifest);
            if (!m) throw RecipeError("cannot write the manifest");
            if (!previewPath.empty()) WritePreview(previewPath, preview, fonts);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "artgen: error: %s\n", e.what());
            status = 1;
        }
    }
    TTF_Quit();
    if (status == 0 && !quiet) {
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("artgen: %zu sprites drawn into %s in %.0f ms\n", drawn, out.string().c_str(), ms);
    }
    return status;
}
