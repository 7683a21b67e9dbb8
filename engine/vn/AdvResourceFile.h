#pragma once
// The engine's own file loader: the built-in resources, by the file name without its
// extension.
#include "engine/vn/AdvFile.h"

namespace engine::vn {

class AdvResourceFile : public AdvFile {
public:
    using AdvFile::AdvFile;
    Routine Load(std::function<void()> onComplete, std::function<void()> onFailed) override;

    // Loads the resource path into the file's slot for its kind; false when nothing loads.
    static bool LoadFromResources(AdvFile& file, const std::string& path);
};

}  // namespace engine::vn
