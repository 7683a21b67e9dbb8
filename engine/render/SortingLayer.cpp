/*
 * Keeps one process-wide table of layer names, built from the defaults on first use. Replacing the
 * list rebuilds the order and the values but keeps ids, so a stored id outlives reordering.
 * Lookups read both maps: a name counts as a layer only while it has a value.
 */
#include "engine/render/SortingLayer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <map>
#include <set>

namespace engine {
namespace {

const std::vector<std::string> kDefaults = {"Background", "Default", "Map", "MapObj", "Board",
                                            "Piece",      "Top",     "Effect", "UI"};

struct LayerState {
    std::vector<std::string> names;
    std::map<std::string, int, std::less<>> ids;  // every name ever used keeps its id
    std::map<std::string, int, std::less<>> values;
    std::set<std::string, std::less<>> unknownLogged;
    int nextId = 1;
};

// Blank names and repeats are dropped, the first occurrence fixing the place. {"A", "B", "A"}
// gives Default 0, A 1, B 2 as values.
void Apply(LayerState& s, const std::vector<std::string>& names) {
    s.names.clear();
    s.values.clear();
    if (std::find(names.begin(), names.end(), "Default") == names.end()) s.names.push_back("Default");
    for (auto& n : names)
        if (!n.empty() && std::find(s.names.begin(), s.names.end(), n) == s.names.end()) s.names.push_back(n);
    for (size_t i = 0; i < s.names.size(); ++i) {
        s.values[s.names[i]] = static_cast<int>(i);
        // Ids are handed out once and never freed, so a name that leaves the list and returns gets
        // its old id.
        if (!s.ids.count(s.names[i])) s.ids[s.names[i]] = s.nextId++;
    }
}

LayerState& L() {
    static LayerState s = [] {
        LayerState st;
        // Seeded before Apply, which would otherwise number Default 2, after Background's 1.
        st.ids["Default"] = 0;
        Apply(st, kDefaults);
        return st;
    }();
    return s;
}

}  // namespace

const std::vector<std::string>& SortingLayer::layers() { return L().names; }

void SortingLayer::SetLayers(const std::vector<std::string>& names) { Apply(L(), names); }

void SortingLayer::ResetToDefaults() {
    SetLayers(kDefaults);
    L().unknownLogged.clear();
}

int SortingLayer::NameToID(std::string_view name) {
    auto& s = L();
    if (!s.values.count(name)) return -1;
    return s.ids.find(name)->second;
}

std::string SortingLayer::IDToName(int id) {
    auto& s = L();
    // ids also holds names dropped from the list, hence the second test.
    for (auto& [n, i] : s.ids)
        if (i == id && s.values.count(n)) return n;
    return {};
}

bool SortingLayer::IsValid(int id) { return !IDToName(id).empty(); }

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    auto& s = L();
    if (auto it = s.values.find(name); it != s.values.end()) return it->second;
    if (s.unknownLogged.insert(std::string(name)).second)
        Log::Warningf("SortingLayer: no layer '{}'; drawn as Default", std::string(name));
    // Apply puts Default in every list, so this find succeeds.
    return s.values.find("Default")->second;
}

int SortingLayer::GetLayerValueFromID(int id) {
    std::string n = IDToName(id);
    return n.empty() ? GetLayerValueFromName("Default") : GetLayerValueFromName(n);
}

}  // namespace engine
