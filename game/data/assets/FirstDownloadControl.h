#pragma once
// The order of the first download: while the first tutorial is still ahead, the bundles
// tagged for the first download (names ending in "1", as ".cat_asset.1") come before all
// others, so the opening can start before everything has arrived.
#include <string>
#include <vector>

class FirstDownloadControl {
public:
    // The names in download order: manifest order within each group. Unchanged when
    // the player is past the first tutorial.
    static std::vector<std::string> CheckAllAssetName(const std::vector<std::string>& manifest);
    // The split alone, whatever the tutorial state.
    static std::vector<std::string> FirstTaggedFirst(const std::vector<std::string>& manifest);
};
