/*
 * Reads the JSON recipe files and expands them into flat lists of sprites and atlases, with the
 * variables filled in. LoadRecipes first gathers the `vars` and `defs` of all files and only then
 * expands sprites, so a recipe can use names from a file that sorts after it. A sprite goes from
 * ExpandSprites through ReadSprite to ExpandLayers, and the variables in scope are passed down and
 * copied with additions at each `foreach` or `use`. Values stay unresolved until Subst meets them.
 * Broken rules found here are reported by throwing RecipeError.
 */
#include "Recipe.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace artgen {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using Vars = std::map<std::string, json>;

// What all recipe files share. Both maps hold the JSON as written, with references still in it,
// because a value may depend on the scope it is used in.
struct Context {
    Vars globals;
    std::map<std::string, json> defs;  // name -> layer list
};

std::string VarText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

// ${name} in strings: a string that is exactly one reference becomes the variable's value
// (which may be a number, a list or an object); elsewhere the value's text is spliced in.
json Subst(const json& j, const Vars& vars, int depth = 0) {
    // depth counts steps from one variable to the next, not the nesting of lists and objects. It
    // is what ends a cycle such as a = "${a}", which throws at the ninth step.
    if (depth > 8) throw RecipeError("variables refer to each other too deeply");
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.find("${") == std::string::npos) return j;
        // True only when a single reference spans the whole string. With n = 3, "${n}" yields the
        // number 3, while "${n}px" yields the string "3px", and "${a}${b}" is joined as text too.
        if (s.size() > 3 && s.rfind("${", 0) == 0 && s.back() == '}' && s.find("${", 2) == std::string::npos &&
            s.find('}') == s.size() - 1) {
            std::string name = s.substr(2, s.size() - 3);
            auto it = vars.find(name);
            if (it == vars.end()) throw RecipeError("unknown variable ${" + name + "}");
            // Names are looked up in the current scope, so a global that refers to ${b} follows a
            // `b` set by a foreach item or by `with`.
            return Subst(it->second, vars, depth + 1);  // a value may name other variables
        }
        std::string out;
        size_t i = 0;
        while (i < s.size()) {
            size_t p = s.find("${", i);
            if (p == std::string::npos) {
                out += s.substr(i);
                break;
            }
            // For "a${n}b" with n = 3, p is 1 and e is 4: "a" is copied, the name is the one
            // character at 3, and i moves on to 5 for the final "b".
            size_t e = s.find('}', p);
            if (e == std::string::npos) throw RecipeError("unclosed ${ in \"" + s + "\"");
            out += s.substr(i, p - i);
            std::string name = s.substr(p + 2, e - p - 2);
            auto it = vars.find(name);
            if (it == vars.end()) throw RecipeError("unknown variable ${" + name + "}");
            out += VarText(Subst(it->second, vars, depth + 1));
            i = e + 1;
        }
        return out;
    }
    if (j.is_array()) {
        json out = json::array();
        for (const json& e : j) out.push_back(Subst(e, vars, depth));
        return out;
    }
    if (j.is_object()) {
        json out = json::object();
        for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = Subst(it.value(), vars, depth);
        return out;
    }
    return j;
}

// Returns a new scope in which `more` overrides `base`. The caller's scope is untouched, so a
// foreach item cannot leak its names to the next one or to layers after the group. null adds
// nothing, which is what a `use` without `with` passes.
Vars With(const Vars& base, const json& more) {
    Vars v = base;
    if (more.is_null()) return v;
    if (!more.is_object()) throw RecipeError("variables must be an object, not " + more.dump());
    for (auto it = more.begin(); it != more.end(); ++it) v[it.key()] = it.value();
    return v;
}

// Typos in recipes fail the build rather than draw something else.
void OnlyKeys(const json& node, std::initializer_list<const char*> keys, const char* what) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) throw RecipeError(std::string(what) + " has an unknown key \"" + it.key() + "\"");
    }
}

// Appends finished layers to `out` in recipe order, flattening groups and named lists as it goes.
// Each foreach or use adds one to depth; without the limit a definition that uses itself would
// recurse until the stack ran out.
void ExpandLayers(const Context& ctx, const json& list, const Vars& vars, json& out, int depth) {
    if (depth > 16) throw RecipeError("layer lists nest too deep (a `use` cycle?)");
    if (list.is_null()) return;
    if (!list.is_array()) throw RecipeError("\"layers\" must be a list");
    for (const json& node : list) {
        if (!node.is_object()) throw RecipeError("a layer must be an object");
        if (node.contains("foreach")) {
            OnlyKeys(node, {"foreach", "layers", "note"}, "a layer group");
            json items = Subst(node["foreach"], vars);
            if (!items.is_array()) throw RecipeError("\"foreach\" must be a list of objects");
            // The group's layers are passed on unsubstituted, because the names the item defines
            // exist only in the scope built here.
            for (const json& item : items) ExpandLayers(ctx, node.value("layers", json::array()), With(vars, item), out, depth + 1);
            continue;
        }
        if (node.contains("use")) {
            OnlyKeys(node, {"use", "with", "note"}, "a \"use\" layer");
            std::string name = Subst(node["use"], vars).get<std::string>();
            auto it = ctx.defs.find(name);
            if (it == ctx.defs.end()) throw RecipeError("unknown layer list \"" + name + "\" in \"use\"");
            // `with` is resolved in the outer scope first, so {"size": "${size}"} hands down the
            // outer value instead of referring to itself.
            Vars inner = With(vars, node.contains("with") ? Subst(node["with"], vars) : json());
            ExpandLayers(ctx, it->second, inner, out, depth + 1);
            continue;
        }
        json layer = Subst(node, vars);
        if (layer.contains("merge")) {
            // Defaults carried in a variable (a piece body's shape, say); explicit keys win.
            json base = layer["merge"];
            layer.erase("merge");
            if (!base.is_object()) throw RecipeError("\"merge\" must be an object");
            // The merge is one level deep: {"w": 4, "fill": "red"} with an explicit w of 2 gives w
            // 2 and fill red, but a nested object is replaced whole.
            for (auto it = layer.begin(); it != layer.end(); ++it) base[it.key()] = it.value();
            layer = base;
        }
        out.push_back(std::move(layer));
    }
}

std::array<int, 4> ReadBorder(const json& j) {
    if (!j.is_array() || j.size() != 4) throw RecipeError("\"border\" must be [left, bottom, right, top]");
    std::array<int, 4> b{};
    for (size_t i = 0; i < 4; ++i) {
        b[i] = j[i].get<int>();
        if (b[i] < 0) throw RecipeError("\"border\" values must not be negative");
    }
    return b;
}

SpriteJob ReadSprite(const Context& ctx, const json& node, const Vars& vars, bool inAtlas, const std::string& origin) {
    // `layers` is left out because its groups define variables that are not in scope yet, and
    // resolving it here would fail on them as unknown. ExpandLayers takes it from the raw node
    // later.
    json fields = json::object();
    for (auto it = node.begin(); it != node.end(); ++it)
        if (it.key() != "layers") fields[it.key()] = Subst(it.value(), vars);
    static const std::set<std::string> known{"path", "name", "size", "pivot", "pixelsPerUnit", "border", "alias", "layers", "note"};
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!known.count(it.key())) throw RecipeError("unknown sprite key \"" + it.key() + "\"");
    SpriteJob s;
    s.origin = origin;
    const char* key = inAtlas ? "name" : "path";
    if (!fields.contains(key) || !fields[key].is_string()) throw RecipeError(std::string("a sprite needs a \"") + key + "\"");
    s.path = fields[key].get<std::string>();
    // An atlas sprite is known by a plain name, so it follows the same rules as a path but may not
    // contain a slash. s.path holds either one.
    bool ok = inAtlas ? (IsSafeResourcePath(s.path) && s.path.find('/') == std::string::npos) : IsSafeResourcePath(s.path);
    if (!ok) throw RecipeError("unsafe sprite " + std::string(key) + " \"" + s.path + "\"");
    // Type errors from the JSON library become RecipeError here, so that ExpandSprites can catch
    // them and add the file and sprite.
    try {
        if (!fields.contains("size") || !fields["size"].is_array() || fields["size"].size() != 2)
            throw RecipeError("\"size\" must be [width, height]");
        s.w = fields["size"][0].get<int>();
        s.h = fields["size"][1].get<int>();
        if (s.w < 1 || s.h < 1 || s.w > 4096 || s.h > 4096) throw RecipeError("\"size\" out of range");
        if (fields.contains("pivot")) {
            const json& p = fields["pivot"];
            if (!p.is_array() || p.size() != 2) throw RecipeError("\"pivot\" must be [x, y]");
            s.pivot = {p[0].get<double>(), p[1].get<double>()};
            s.writeMeta = true;
        }
        if (fields.contains("pixelsPerUnit")) {
            s.pixelsPerUnit = fields["pixelsPerUnit"].get<double>();
            if (!(s.pixelsPerUnit > 0)) throw RecipeError("\"pixelsPerUnit\" must be positive");
            s.writeMeta = true;
            // Marks the scale as the sprite's own, so that LoadRecipes does not replace it with
            // the atlas scale.
            s.ownPixelsPerUnit = true;
        }
        if (fields.contains("border")) {
            s.border = ReadBorder(fields["border"]);
            // Left plus right must stay below the width, and bottom plus top below the height: at
            // width 32, borders of 15 and 16 leave one column, while 16 and 16 are refused.
            if (s.border[0] + s.border[2] >= s.w || s.border[1] + s.border[3] >= s.h)
                throw RecipeError("\"border\" leaves no centre to stretch");
            s.writeMeta = true;
        }
        if (fields.contains("alias")) {
            json a = fields["alias"];
            if (a.is_string()) a = json::array({a});
            for (const json& e : a) {
                std::string p = e.get<std::string>();
                if (!IsSafeResourcePath(p)) throw RecipeError("unsafe alias \"" + p + "\"");
                s.aliases.push_back(p);
            }
        }
        ExpandLayers(ctx, node.value("layers", json::array()), vars, s.layers, 0);
    } catch (const json::exception& e) {
        throw RecipeError(std::string(e.what()));
    }
    return s;
}

void ExpandSprites(const Context& ctx, const json& list, const Vars& vars, bool inAtlas, const std::string& origin,
                   std::vector<SpriteJob>& out) {
    if (!list.is_array()) throw RecipeError("\"sprites\" must be a list");
    for (const json& node : list) {
        if (!node.is_object()) throw RecipeError("a sprite must be an object");
        if (node.contains("foreach")) {
            OnlyKeys(node, {"foreach", "sprites", "note"}, "a sprite group");
            json items = Subst(node["foreach"], vars);
            if (!items.is_array()) throw RecipeError("\"foreach\" must be a list of objects");
            for (const json& item : items)
                ExpandSprites(ctx, node.value("sprites", json::array()), With(vars, item), inAtlas, origin, out);
            continue;
        }
        // Taken from the raw node, so the message can name the sprite even if substitution is what
        // failed; it may therefore still show a reference such as ${id}.
        std::string label = node.value(inAtlas ? "name" : "path", std::string("?"));
        try {
            out.push_back(ReadSprite(ctx, node, vars, inAtlas, origin));
        } catch (const RecipeError& e) {
            throw RecipeError(origin + ": sprite \"" + label + "\": " + e.what());
        }
    }
}

std::vector<std::string> ListInputs(const std::vector<std::string>& inputs) {
    std::vector<std::string> files;
    for (const std::string& in : inputs) {
        // A directory contributes its own .json files, not those of its subdirectories. Any other
        // path is passed on as given, and a missing file is only noticed when LoadRecipes opens
        // it.
        if (fs::is_directory(in)) {
            std::vector<std::string> found;
            for (const auto& e : fs::directory_iterator(in))
                if (e.is_regular_file() && e.path().extension() == ".json") found.push_back(e.path().string());
            files.insert(files.end(), found.begin(), found.end());
        } else {
            files.push_back(in);
        }
    }
    // Recipes run in the order of their file names wherever they come from (a recipe the
    // build writes falls in among the committed ones), so the output does not depend on
    // which folder holds which file.
    std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        // Compares the last path component as text, so b/10.json comes before a/20.json, and
        // 10.json before 9.json. Files with equal names keep the order they were found in.
        return fs::path(a).filename() < fs::path(b).filename();
    });
    return files;
}

}  // namespace

bool IsSafeResourcePath(const std::string& path) {
    // A trailing slash has to be caught here, because getline yields no empty segment after it. A
    // doubled one is caught in the loop.
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    std::stringstream ss(path);
    std::string seg;
    while (std::getline(ss, seg, '/')) {
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    }
    return true;
}

Recipes LoadRecipes(const std::vector<std::string>& inputs) {
    std::vector<std::pair<std::string, json>> docs;
    for (const std::string& file : ListInputs(inputs)) {
        std::ifstream in(file);
        if (!in) throw RecipeError(file + ": cannot be read");
        // With exceptions turned off, a syntax error gives a discarded value, which the next line
        // reports with the file name.
        json doc = json::parse(in, nullptr, false, true);  // comments allowed
        if (doc.is_discarded() || !doc.is_object()) throw RecipeError(file + ": not a JSON object");
        docs.emplace_back(file, std::move(doc));
    }
    if (docs.empty()) throw RecipeError("no recipe files");

    // Variables and layer lists are shared by all files, so a palette is written once.
    Context ctx;
    for (auto& [file, doc] : docs) {
        static const std::set<std::string> known{"vars", "defs", "sprites", "atlases", "note"};
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (!known.count(it.key())) throw RecipeError(file + ": unknown key \"" + it.key() + "\"");
        if (doc.contains("vars")) {
            if (!doc["vars"].is_object()) throw RecipeError(file + ": \"vars\" must be an object");
            for (auto it = doc["vars"].begin(); it != doc["vars"].end(); ++it) {
                // A repeated name is an error rather than an override, so its meaning cannot
                // depend on file order.
                if (ctx.globals.count(it.key())) throw RecipeError(file + ": variable \"" + it.key() + "\" defined twice");
                ctx.globals[it.key()] = it.value();
            }
        }
        if (doc.contains("defs")) {
            if (!doc["defs"].is_object()) throw RecipeError(file + ": \"defs\" must be an object");
            for (auto it = doc["defs"].begin(); it != doc["defs"].end(); ++it) {
                if (ctx.defs.count(it.key())) throw RecipeError(file + ": layer list \"" + it.key() + "\" defined twice");
                ctx.defs[it.key()] = it.value();
            }
        }
    }

    Recipes r;
    static const std::set<std::string> atlasKeys{"path", "padding", "maxWidth", "singles", "pixelsPerUnit", "sprites", "note"};
    for (auto& [file, doc] : docs) {
        if (doc.contains("sprites")) ExpandSprites(ctx, doc["sprites"], ctx.globals, false, file, r.sprites);
        if (!doc.contains("atlases")) continue;
        if (!doc["atlases"].is_array()) throw RecipeError(file + ": \"atlases\" must be a list");
        for (const json& node : doc["atlases"]) {
            if (!node.is_object()) throw RecipeError(file + ": an atlas must be an object");
            json a = json::object();
            // Sprites are kept raw for ExpandSprites, since their groups bring variables of their
            // own.
            for (auto it = node.begin(); it != node.end(); ++it)
                a[it.key()] = it.key() == "sprites" ? it.value() : Subst(it.value(), ctx.globals);
            AtlasJob job;
            job.origin = file;
            for (auto it = a.begin(); it != a.end(); ++it)
                if (!atlasKeys.count(it.key())) throw RecipeError(file + ": unknown atlas key \"" + it.key() + "\"");
            job.path = a.value("path", std::string());
            if (!IsSafeResourcePath(job.path)) throw RecipeError(file + ": unsafe atlas path \"" + job.path + "\"");
            job.padding = a.value("padding", 2);
            job.maxWidth = a.value("maxWidth", 2048);
            job.singles = a.value("singles", false);
            // 0 stands for not set, and the sprites then keep the values they have.
            job.pixelsPerUnit = a.value("pixelsPerUnit", 0.0);
            if (job.pixelsPerUnit < 0) throw RecipeError(file + ": atlas \"" + job.path + "\": pixelsPerUnit must be positive");
            if (job.padding < 0 || job.padding > 64 || job.maxWidth < 16 || job.maxWidth > 8192)
                throw RecipeError(file + ": atlas \"" + job.path + "\": padding or maxWidth out of range");
            ExpandSprites(ctx, a.value("sprites", json::array()), ctx.globals, true, file, job.sprites);
            if (job.pixelsPerUnit > 0)
                for (SpriteJob& s : job.sprites)
                    if (!s.ownPixelsPerUnit) {
                        // Copies written on their own carry the atlas scale in their .sprite.json.
                        s.pixelsPerUnit = job.pixelsPerUnit;
                        s.writeMeta = true;
                    }
            // Names must be unique within one atlas, though two atlases may share one. The check
            // runs after expansion, so it also finds clashes made by a foreach.
            std::set<std::string> names;
            for (const SpriteJob& s : job.sprites)
                if (!names.insert(s.path).second)
                    throw RecipeError(file + ": atlas \"" + job.path + "\" has two sprites named \"" + s.path + "\"");
            r.atlases.push_back(std::move(job));
        }
    }
    return r;
}

}  // namespace artgen
