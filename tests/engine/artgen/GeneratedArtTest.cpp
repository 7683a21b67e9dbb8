// The art the build draws into the generated resources folder: every listed sprite is there
// at its size, atlases describe their image, 9-slice borders leave a centre, the names the
// game looks up exist, and pieces stay distinguishable without colour vision.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kRoot = LUMORA_GENERATED_DIR;

// After a successful load rgba holds exactly w * h * 4 bytes, which the pixel access below relies
// on.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // straight RGBA, rows top to bottom
    // No bounds check: x must be below w and y below h. In a picture 80 wide, pixel (3, 2) starts
    // at byte (2 * 80 + 3) * 4 = 652. The casts make the multiplication happen in size_t, not int.
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
};

// Returns false when the file cannot be read or converted, and then leaves the output as it was.
bool LoadPicture(const fs::path& file, Picture* out) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return false;
    // RGBA32 names a byte order, red first in memory on either endianness, so the tests can index
    // channels 0 to 3 directly whatever format the file had.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    out->w = c->w;
    out->h = c->h;
    out->rgba.resize(size_t(c->w) * size_t(c->h) * 4);
    // Copied row by row because a surface's pitch may be larger than its width times 4. One copy
    // of the whole block would then carry the padding along and shift the later rows.
    for (int y = 0; y < c->h; ++y)
        std::memcpy(&out->rgba[size_t(y) * size_t(c->w) * 4], static_cast<uint8_t*>(c->pixels) + size_t(y) * size_t(c->pitch),
                    size_t(c->w) * 4);
    SDL_FreeSurface(c);
    return true;
}

// A file that cannot be opened gives null. Broken JSON gives a discarded value, since the last
// argument of parse turns exceptions off. Callers see both as a value that is no object and
// contains no keys, and fail there with their own message.
json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return json();
    return json::parse(in, nullptr, false);
}

json Manifest() {
    json m = ReadJson(kRoot / "artgen.manifest.json");
    return m.is_object() ? m : json();
}

// Border [left, bottom, right, top] leaves a stretchable centre; every value non-negative.
void ExpectBorderFits(const json& border, int w, int h, const std::string& what) {
    // ASSERT leaves this helper but not the calling test, so the caller goes on with its next
    // check. It is needed here because the lines below index four elements.
    ASSERT_TRUE(border.is_array() && border.size() == 4) << what;
    for (const json& v : border) EXPECT_GE(v.get<int>(), 0) << what;
    // Strictly less, so at least one column is left: borders of 40 and 39 fit a width of 80, while
    // 40 and 40 do not.
    EXPECT_LT(border[0].get<int>() + border[2].get<int>(), w) << what << ": left + right border";
    EXPECT_LT(border[1].get<int>() + border[3].get<int>(), h) << what << ": bottom + top border";
}

// The pivot is a fraction of the sprite's size, not a pixel position. Both ends count as inside,
// so 0 and 1 put it on an edge.
void ExpectPivotInside(const json& pivot, const std::string& what) {
    ASSERT_TRUE(pivot.is_array() && pivot.size() == 2) << what;
    for (const json& v : pivot) {
        EXPECT_GE(v.get<double>(), 0.0) << what;
        EXPECT_LE(v.get<double>(), 1.0) << what;
    }
}

size_t VisiblePixels(const Picture& p) {
    size_t n = 0;
    // Index 3 is the alpha of the first pixel and each step of 4 reaches the next one. Even an
    // alpha of 1 counts as visible.
    for (size_t i = 3; i < p.rgba.size(); i += 4) n += p.rgba[i] > 0;
    return n;
}

TEST(GeneratedArt, EverySpriteOfTheManifestIsDrawnAtItsSize) {
    json m = Manifest();
    ASSERT_TRUE(m.contains("sprites")) << "no artgen.manifest.json in " << kRoot << " (the art step did not run)";
    // A manifest cut short would pass the loop below with little or nothing checked, hence the
    // lower limit.
    ASSERT_GT(m["sprites"].size(), 100u);
    std::set<std::string> paths;
    for (const json& s : m["sprites"]) {
        std::string path = s["path"].get<std::string>();
        EXPECT_TRUE(paths.insert(path).second) << path << " listed twice";
        Picture p;
        ASSERT_TRUE(LoadPicture(kRoot / (path + ".png"), &p)) << path << ".png missing or unreadable";
        EXPECT_EQ(p.w, s["size"][0].get<int>()) << path;
        EXPECT_EQ(p.h, s["size"][1].get<int>()) << path;
        // Only the input blocker is meant to be see-through.
        if (path != "UI/Common/Blocker") {
            EXPECT_GT(VisiblePixels(p), 0u) << path << " is empty";
        }
        ExpectBorderFits(s["border"], p.w, p.h, path);
        ExpectPivotInside(s["pivot"], path);

        fs::path metaFile = kRoot / (path + ".sprite.json");
        // The flag is checked both ways: a sprite without it must have no side file, so a leftover
        // from an earlier build fails too. With it, the file must repeat the border and pivot of
        // the manifest.
        if (!s["meta"].get<bool>()) {
            EXPECT_FALSE(fs::exists(metaFile)) << path;
            continue;
        }
        json meta = ReadJson(metaFile);
        ASSERT_TRUE(meta.is_object()) << metaFile;
        EXPECT_EQ(meta["border"], s["border"]) << path;
        EXPECT_EQ(meta["pivot"], s["pivot"]) << path;
        EXPECT_GT(meta["pixelsPerUnit"].get<double>(), 0.0) << path;
    }
}

TEST(GeneratedArt, AtlasesListEverySpriteInsideTheImageWithoutOverlap) {
    json m = Manifest();
    ASSERT_TRUE(m.contains("atlases"));
    ASSERT_FALSE(m["atlases"].empty());
    for (const json& a : m["atlases"]) {
        std::string path = a["path"].get<std::string>();
        Picture sheet;
        ASSERT_TRUE(LoadPicture(kRoot / (path + ".png"), &sheet)) << path;
        EXPECT_EQ(sheet.w, a["size"][0].get<int>());
        EXPECT_EQ(sheet.h, a["size"][1].get<int>());
        json desc = ReadJson(kRoot / (path + ".atlas.json"));
        ASSERT_TRUE(desc.contains("sprites")) << path << ".atlas.json";
        const json& list = desc["sprites"];
        if (desc.contains("pixelsPerUnit")) {
            EXPECT_GT(desc["pixelsPerUnit"].get<double>(), 0.0) << path;
        }

        std::vector<std::string> names;
        struct R {
            int x, y, w, h;
        };
        std::vector<R> rects;
        for (const json& s : list) {
            std::string name = s["name"].get<std::string>();
            names.push_back(name);
            // The rectangle is x, y, width and height in pixels of the sheet. The checks below
            // allow it to touch the right and bottom edges but not to pass them.
            R r{s["rect"][0].get<int>(), s["rect"][1].get<int>(), s["rect"][2].get<int>(), s["rect"][3].get<int>()};
            EXPECT_GE(r.x, 0) << name;
            EXPECT_GE(r.y, 0) << name;
            EXPECT_GT(r.w, 0) << name;
            EXPECT_GT(r.h, 0) << name;
            EXPECT_LE(r.x + r.w, sheet.w) << name;
            EXPECT_LE(r.y + r.h, sheet.h) << name;
            ExpectBorderFits(s["border"], r.w, r.h, name);
            ExpectPivotInside(s["pivot"], name);
            rects.push_back(r);
        }
        // Arrays compare element by element, so the order of the names has to agree as well as the
        // set.
        EXPECT_EQ(json(names), a["sprites"]) << path << ": atlas description and manifest disagree";
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << path << ": duplicate names";
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const R &p = rects[i], &q = rects[j];
                // Two rectangles are apart if one ends at or before the start of the other on
                // either axis. Touching is allowed: x 0 with width 80 and a neighbour at x 80
                // satisfy 0 + 80 <= 80.
                bool apart = p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
                EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
            }

        // A sprite written on its own as well is the same picture as its atlas cell.
        if (!a["singles"].get<bool>() || list.empty()) continue;
        // Just the first sprite of the sheet is compared with its own file.
        const json& first = list[0];
        Picture single;
        std::string folder = fs::path(path).parent_path().generic_string();
        ASSERT_TRUE(LoadPicture(kRoot / (folder + "/" + first["name"].get<std::string>() + ".png"), &single));
        // The rectangle's origin is used as an offset from the top left, matching the row order of
        // Picture. All four bytes of a pixel must agree, so the colour hidden under a transparent
        // pixel counts too.
        int x0 = first["rect"][0].get<int>(), y0 = first["rect"][1].get<int>();
        int differing = 0;
        for (int y = 0; y < single.h; ++y)
            for (int x = 0; x < single.w; ++x)
                differing += std::memcmp(single.at(x, y), sheet.at(x0 + x, y0 + y), 4) != 0;
        EXPECT_EQ(differing, 0) << first["name"];
    }
}

TEST(GeneratedArt, TheNamesTheGameLooksUpExist) {
    json m = Manifest();
    ASSERT_TRUE(m.contains("sprites"));
    std::set<std::string> sprites;
    for (const json& s : m["sprites"]) sprites.insert(s["path"].get<std::string>());
    json atlas = ReadJson(kRoot / "Images/Pieces/PiecesAtlas.atlas.json");
    ASSERT_TRUE(atlas.contains("sprites"));
    std::set<std::string> inAtlas;
    for (const json& s : atlas["sprites"]) inAtlas.insert(s["name"].get<std::string>());

    std::vector<std::string> pieces{"Puzzle_Block02_ColorBomb01", "Puzzle_Item01", "Puzzle_Block03_Green02", "Puzzle_Item04",
                                    "Puzzle_Item05", "Puzzle_Block11_01", "Puzzle_Block10_02", "Puzzle_Block10_03",
                                    "Statue_ClearMission", "Statue_ClearMission_02"};
    // Six colours times three kinds add 18 names to the ten above, for example
    // Puzzle_Block03_Red01.
    for (const char* colour : {"Purple", "Yellow", "Pink", "Green", "Blue", "Red"})
        for (const char* kind : {"Puzzle_Block01_", "Puzzle_Block03_", "Puzzle_Block04_"})
            pieces.push_back(std::string(kind) + colour + "01");
    for (const std::string& name : pieces) {
        EXPECT_TRUE(inAtlas.count(name)) << name << " is not in the piece atlas";
        EXPECT_TRUE(sprites.count("Images/Pieces/" + name)) << "Images/Pieces/" << name;
    }
    // A piece spans one board cell (0.56 world units), from the atlas and as a file of its own.
    ASSERT_TRUE(atlas.contains("pixelsPerUnit"));
    // With cells of 80 pixels the quotient is 0.56 at about 142.9 pixels per unit, and the
    // tolerance admits roughly 141.6 to 144.1. The single file must carry the same number, or a
    // piece would change size depending on where it was loaded from.
    EXPECT_NEAR(80.0 / atlas["pixelsPerUnit"].get<double>(), 0.56, 0.005);
    json single = ReadJson(kRoot / "Images/Pieces/Puzzle_Block01_Red01.sprite.json");
    ASSERT_TRUE(single.is_object());
    EXPECT_EQ(single["pixelsPerUnit"], atlas["pixelsPerUnit"]);

    const std::vector<std::string> files{
        // Reward and currency icons, in the icon folder of the default language.
        "Images/Icons_ja/UI_Icon02_life", "Images/Icons_ja/UI_Icon03_cost", "Images/Icons_ja/UI_Icon01_coin",
        "Images/Icons_ja/UI_Icon_pint", "Images/Icons_ja/Puzzle_Item01", "Images/Icons_ja/Puzzle_Block02_ColorBomb01",
        "Images/Icons_ja/Puzzle_Block03_Green02", "Images/Icons_ja/Puzzle_Item04", "Images/Icons_ja/UI_BottleLetter",
        "Images/Icons_ja/map_big_event_icon", "Images/Icons_ja/map_small_event_score_icon",
        "Images/Icons_ja/map_small_event_bomb_icon", "Images/Icons_ja/map_big_event_icon_end",
        // The scene-wide UI images.
        "UI/Common/WindowFrame", "UI/Common/Loading", "UI/Common/Fade", "UI/Common/Blocker", "UI/Common/Dim",
        "UI/Common/Button_OK", "UI/Common/Button_Yes", "UI/Common/Button_No", "UI/Common/Button_Close",
        "UI/Common/Button_Close_Pressed"};
    for (const std::string& f : files) EXPECT_TRUE(sprites.count(f)) << f;

    // Window frames and plain buttons stretch.
    for (const json& s : m["sprites"]) {
        std::string p = s["path"].get<std::string>();
        // rfind with position 0 can match at the start alone, which makes it a prefix test.
        bool sliced = p.rfind("UI/Common/WindowFrame", 0) == 0 || p.rfind("UI/Common/ButtonLarge_", 0) == 0 ||
                      p.rfind("UI/Common/ButtonSmall_", 0) == 0;
        if (sliced) {
            EXPECT_NE(s["border"], json::array({0, 0, 0, 0})) << p << " has no 9-slice border";
        }
    }
}

// Pieces must differ in outline as well as in colour, and bomb kinds must differ from each
// other and from the plain piece of their colour.
TEST(GeneratedArt, PiecesDifferInShapeAndColour) {
    const std::vector<std::string> colours{"Purple", "Yellow", "Pink", "Green", "Blue", "Red"};
    const std::vector<std::string> kinds{"Puzzle_Block01_", "Puzzle_Block03_", "Puzzle_Block04_", "Puzzle_Block05_",
                                         "Puzzle_Block06_"};
    auto load = [](const std::string& name) {
        Picture p;
        // EXPECT, because ASSERT cannot be used in a function that returns a value. A failed load
        // gives an empty picture, and the size check on the plain pieces then stops the test.
        EXPECT_TRUE(LoadPicture(kRoot / ("Images/Pieces/" + name + ".png"), &p)) << name;
        return p;
    };
    // The outline of a piece, one flag per pixel in row order, and the mean colour of its solid
    // pixels.
    struct Look {
        std::vector<bool> mask;
        double r = 0, g = 0, b = 0;
    };
    auto look = [](const Picture& p) {
        Look l;
        size_t n = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const uint8_t* px = p.at(x, y);
                // Fainter pixels, such as soft edges, belong neither to the outline nor to the
                // mean colour.
                bool solid = px[3] > 160;
                l.mask.push_back(solid);
                if (!solid) continue;
                l.r += px[0];
                l.g += px[1];
                l.b += px[2];
                ++n;
            }
        // A picture with no solid pixel keeps a mean of 0 instead of dividing by zero.
        if (n) l.r /= double(n), l.g /= double(n), l.b /= double(n);
        return l;
    };
    std::vector<Look> plain;
    for (const std::string& c : colours) {
        Picture p = load("Puzzle_Block01_" + c + "01");
        // The masks are compared index by index below, so all plain pieces must have the same
        // size, giving 6400 flags each.
        ASSERT_EQ(p.w, 80);
        ASSERT_EQ(p.h, 80);
        plain.push_back(look(p));
    }
    for (size_t i = 0; i < plain.size(); ++i)
        for (size_t j = i + 1; j < plain.size(); ++j) {
            size_t both = 0, either = 0;
            for (size_t k = 0; k < plain[i].mask.size(); ++k) {
                both += plain[i].mask[k] && plain[j].mask[k];
                either += plain[i].mask[k] || plain[j].mask[k];
            }
            // Shared solid pixels over pixels solid in either mask: 3000 shared of 4000 give 0.75
            // and pass, while equal outlines give 1. Two empty masks also count as 1, so blank
            // pictures fail instead of passing as different.
            double overlap = either ? double(both) / double(either) : 1.0;
            EXPECT_LT(overlap, 0.85) << colours[i] << " and " << colours[j] << " have nearly the same outline";
            double dr = plain[i].r - plain[j].r, dg = plain[i].g - plain[j].g, db = plain[i].b - plain[j].b;
            // Straight-line distance between the mean colours. Means of (200, 60, 60) and (230,
            // 80, 60) are about 36 apart and would fail.
            EXPECT_GT(std::sqrt(dr * dr + dg * dg + db * db), 40.0) << colours[i] << " and " << colours[j] << " look alike";
        }

    for (const std::string& c : colours) {
        std::vector<Picture> pics;
        for (const std::string& k : kinds) pics.push_back(load(k + c + "01"));
        for (size_t i = 0; i < pics.size(); ++i)
            for (size_t j = i + 1; j < pics.size(); ++j) {
                // Pictures of unequal byte count cannot be compared pixel by pixel and are taken
                // as different.
                if (pics[i].rgba.size() != pics[j].rgba.size()) continue;
                size_t differing = 0;
                for (size_t k = 0; k < pics[i].rgba.size(); k += 4)
                    for (int ch = 0; ch < 4; ++ch)
                        if (std::abs(int(pics[i].rgba[k + ch]) - int(pics[j].rgba[k + ch])) > 48) {
                            // The break counts a pixel once, however many of its channels differ.
                            ++differing;
                            break;
                        }
                // Integer division gives 533, so about a twelfth of an 80 by 80 piece has to
                // change clearly, by more than 48 in some channel. A few altered pixels are not
                // enough to tell two kinds apart.
                EXPECT_GT(differing, 80u * 80u / 12) << kinds[i] << c << " vs " << kinds[j] << c;
            }
    }
}

}  // namespace
