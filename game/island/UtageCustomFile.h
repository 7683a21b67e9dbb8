#pragma once
// The game's answer to the story engine's file requests: texts from the built-in
// resources, pictures, sounds and templates from the story bundles (or the built-in
// resources on local data), all through the asset loader's story cache.
#include "engine/vn/AdvFile.h"
#include "engine/vn/AdvFileManager.h"

#include <string>

class UtageCustomFile : public engine::vn::AdvFile {
public:
    UtageCustomFile(engine::vn::AdvFileManager& manager, std::string fileName, engine::vn::AdvFileType type);

    // The file name in lower case with every occurrence of its extension taken out.
    const std::string& LoadPath() const { return loadPath_; }
    static std::string MakeLoadPath(const std::string& fileName);
    // Where a picture, sound or template lies in the bundles: the asset name and the
    // bundle name; empty names when the path names no bundle folder.
    static std::string BundleRoot();
    static std::string AssetNameOf(const std::string& loadPath, engine::vn::AdvFileType type);
    static std::string BundleNameOf(const std::string& loadPath, engine::vn::AdvFileType type);
    // Whether an engine template is read from the built-in resources even with bundles.
    static bool IsBuiltInObject(const std::string& loadPath);

    bool IsCachedOrLocal() const override { return true; }
    engine::Routine Load(std::function<void()> onComplete, std::function<void()> onFailed) override;
    void Unload() override {}

private:
    bool LoadNow();
    // The first download is running and has not brought this file's bundle yet.
    bool IsBundleOnItsWay() const;
    bool LoadByResourceName();
    // A file for the resource path stands in the resource folders (no load, no warning).
    static bool HasResourceFile(const std::string& path, engine::vn::AdvFileType type);
    std::string loadPath_;
};
