/*
 * Puts a manifest's names in download order, splitting it by last character only while the
 * player's data says the first tutorial is ahead.
 */
#include "game/data/assets/FirstDownloadControl.h"

#include "game/data/store/DataManager.h"

// For example, a.0, b.1, c.0, d.1 becomes b.1, d.1, a.0, c.0.
std::vector<std::string> FirstDownloadControl::FirstTaggedFirst(const std::vector<std::string>& manifest) {
    std::vector<std::string> first, rest;
    for (const auto& name : manifest) {
        if (!name.empty() && name.back() == '1') first.push_back(name);
        else rest.push_back(name);
    }
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

std::vector<std::string> FirstDownloadControl::CheckAllAssetName(const std::vector<std::string>& manifest) {
    DataManager* dm = DataManager::IsExist() ? DataManager::Instance() : nullptr;
    if (!dm || !dm->IsFirstInGame()) return manifest;
    return FirstTaggedFirst(manifest);
}
