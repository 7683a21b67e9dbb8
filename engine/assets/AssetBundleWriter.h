#pragma once
// Builds a bundle archive (see AssetBundle.h). The same input gives the same bytes, so an
// unchanged bundle keeps its content hash from one build to the next.
#include <string>
#include <vector>

namespace engine {

class AssetBundleWriter {
public:
    explicit AssetBundleWriter(std::string bundleName);

    void AddDependency(const std::string& bundleName);
    // assetName is the asset's key (stored in lower case); type "" picks one by extension.
    // False (logged) for a refused name or one already added.
    bool AddAsset(const std::string& assetName, std::string bytes, std::string type = "");
    // Writes the archive to a temporary file beside path and renames it into place.
    bool Write(const std::string& path, std::string* error = nullptr) const;

    static std::string TypeForName(const std::string& assetName);
    const std::string& name() const { return name_; }
    size_t assetCount() const { return assets_.size(); }

private:
    struct Item {
        std::string name;
        std::string type;
        std::string bytes;
    };
    std::string name_;
    std::vector<std::string> dependencies_;
    std::vector<Item> assets_;
};

}  // namespace engine
