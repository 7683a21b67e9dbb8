#pragma once
// The puzzle's cache of parsed stage files (stage id -> stage data). The asset loader
// empties it after a download, so stage files are read again from the new bundles.
#include <map>
#include <memory>

class NewPuzzleStageDatas {
public:
    // Empties the cache when it exists.
    static void ClearCacheFiles();

    // Parsed stage files by stage id; null until the first stage file is read.
    static inline std::unique_ptr<std::map<int, std::shared_ptr<NewPuzzleStageDatas>>> CacheFiles;
};
