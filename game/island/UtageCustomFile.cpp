/*
 * Resolves a story file name to an asset and loads it, either from the built-in resources or from
 * a story bundle. The constructor reduces the name to loadPath_, from which the asset and bundle
 * names are derived. Load waits while the file's bundle is still being downloaded, then LoadNow
 * picks the source by file type and data mode and fills texture, sound or object. IsBundleOnItsWay
 * and LoadNow must agree on which files come from bundles, or a file would wait for a bundle it
 * does not use.
 */
#include "game/island/UtageCustomFile.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/text/Format.h"
#include "engine/vn/AdvResourceFile.h"
#include "game/data/assets/AssetBundleProcessor.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/store/DataManager.h"

#include <regex>

namespace {

// Changes ASCII letters only; other bytes, such as those of UTF-8 names, stay as they are.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// With no data manager the data counts as local, so files are read from the built-in resources.
bool IsLocalData() {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    return !dm || dm->IsUseLocalData();
}

template <class T>
std::shared_ptr<T> FromBundle(const std::string& path, const std::string& asset, const std::string& bundle) {
    // An empty name means the path fits no bundle folder or the type has no bundle asset, so there
    // is nothing to look up.
    if (asset.empty() || bundle.empty()) return nullptr;
    AssetLoader* loader = AssetLoader::IsExistNoCreate() ? AssetLoader::Instance() : nullptr;
    if (!loader) return nullptr;
    // The opening story plays while the first download is still running: the bundles
    // tagged for it have come first and are read as they arrived; the rest are not here yet.
    AssetBundleProcessor* processor = AssetBundleProcessor::IsExistNoCreate() ? AssetBundleProcessor::Instance() : nullptr;
    if (processor && !processor->m_Prepared) {
        // During the download a bundle that has not arrived gives null at once; the loader's own
        // route is used only after preparation is done.
        if (!processor->IsBundleLoaded(bundle)) return nullptr;
        return processor->LoadAsset<AssetLoader::StoredType<T>>(asset, bundle);
    }
    return loader->GetImmediate<T>(AssetLoader::Type::ADVResources, path, asset, bundle, true);
}

}  // namespace

UtageCustomFile::UtageCustomFile(engine::vn::AdvFileManager&, std::string fileName, engine::vn::AdvFileType type)
    : AdvFile(fileName, type), loadPath_(MakeLoadPath(fileName)) {}

// "Bg/Room.PNG" becomes "bg/room". A dot before the last slash belongs to a folder, so "v1.2/room"
// has no extension and is only put in lower case.
std::string UtageCustomFile::MakeLoadPath(const std::string& fileName) {
    std::string path = Lower(fileName);
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    const std::string ext = path.substr(dot);
    // The search goes on from the place of the removal, so repeated extensions go too: "a.png.png"
    // becomes "a". The extension includes its dot and is never empty, so the loop ends.
    size_t at = 0;
    while ((at = path.find(ext, at)) != std::string::npos) path.erase(at, ext.size());
    return path;
}

std::string UtageCustomFile::BundleRoot() {
    return std::string("assets/") + ResourcesLoader::ADVProjectsFolder + "/map_adv_testpro/resources/";
}

// Each bundled type has one fixed extension, so "x/bg/room" as a texture gives the bundle root
// plus "x/bg/room.png". Text gets an empty name because it is not read from bundles.
std::string UtageCustomFile::AssetNameOf(const std::string& loadPath, engine::vn::AdvFileType type) {
    using T = engine::vn::AdvFileType;
    const std::string path = BundleRoot() + loadPath;
    switch (type) {
        case T::Texture: return path + ".png";
        case T::Sound: return path + ".ogg";
        case T::Object: return path + ".prefab";
        default: return {};
    }
}

// The bundle is named after the folder, not the file: "x/bg/room" yields "x/bg", placed between
// the bundle root and the loader's suffix. The match is greedy, so with several such folders the
// last one counts, and the folder needs a slash before it. Templates use the picture folders as
// well.
std::string UtageCustomFile::BundleNameOf(const std::string& loadPath, engine::vn::AdvFileType type) {
    static const std::regex pictures(R"(^(.*\/(?:bg|sprite|character))\/.*$)");
    static const std::regex sounds(R"(^(.*\/(?:se|bgm))\/.*$)");
    using T = engine::vn::AdvFileType;
    if (type == T::Text) return {};
    std::smatch m;
    const std::string lower = Lower(loadPath);
    if (!std::regex_match(lower, m, type == T::Sound ? sounds : pictures)) return {};
    return engine::text::Format(BundleRoot() + "{0}{1}", m[1].str(), AssetLoader::AssetExtensionAndTagFirst);
}

// The folder may stand anywhere in the path, so a prefix before it makes no difference.
bool UtageCustomFile::IsBuiltInObject(const std::string& loadPath) {
    const std::string lower = Lower(loadPath);
    return lower.find("map_adv_testpro/texture/character") != std::string::npos ||
           lower.find("map_adv_testpro/particle") != std::string::npos;
}

bool UtageCustomFile::LoadByResourceName() {
    // Resource names are matched exactly on this file system: the lower-case path first,
    // then the name as the scenario's engine wrote it. The folders are spelled with capitals
    // ("Scenario"), so the lower-case path is only tried where a file stands; a miss there
    // is expected and no warning.
    const std::string asWritten = PathWithoutExtension();
    if (loadPath_ == asWritten || HasResourceFile(loadPath_, Type()))
        if (engine::vn::AdvResourceFile::LoadFromResources(*this, loadPath_)) return true;
    // When both names are equal the first attempt has already settled the matter and is not
    // repeated.
    return loadPath_ != asWritten && engine::vn::AdvResourceFile::LoadFromResources(*this, asWritten);
}

// The file type chooses which extensions are tried, since the path itself carries none. A path
// that cannot be normalized counts as having no file.
bool UtageCustomFile::HasResourceFile(const std::string& path, engine::vn::AdvFileType type) {
    using T = engine::vn::AdvFileType;
    const auto normal = engine::Resources::NormalizePath(path);
    if (!normal) return false;
    switch (type) {
        case T::Text: return engine::Resources::FindFile(*normal, engine::TextAsset::Extensions()).has_value();
        case T::Texture: return engine::Resources::FindFile(*normal, engine::Sprite::Extensions()).has_value();
        case T::Sound: return engine::Resources::FindFile(*normal, engine::AudioClip::Extensions()).has_value();
        case T::Object: return engine::Resources::FindFile(*normal, engine::Prefab::Extensions()).has_value();
    }
    return false;
}

bool UtageCustomFile::LoadNow() {
    using T = engine::vn::AdvFileType;
    // A refused key ends the load before any path is built from it.
    if (!engine::vn::AdvFileManager::IsSafeAssetKey(loadPath_, true, "UtageCustomFile")) return false;
    switch (Type()) {
        case T::Text:
            return LoadByResourceName();
        case T::Texture:
        case T::Sound:
        case T::Object: {
            // Local data and the built-in templates skip the bundles; IsBundleOnItsWay makes the
            // same test and has to change along with this one.
            if (IsLocalData() || (Type() == T::Object && IsBuiltInObject(loadPath_))) return LoadByResourceName();
            const std::string path = BundleRoot() + loadPath_;
            const std::string asset = AssetNameOf(loadPath_, Type());
            const std::string bundle = BundleNameOf(loadPath_, Type());
            if (Type() == T::Texture) texture = FromBundle<engine::Sprite>(path, asset, bundle);
            else if (Type() == T::Sound) sound = FromBundle<engine::AudioClip>(path, asset, bundle);
            else object = FromBundle<engine::Prefab>(path, asset, bundle);
            // Only the member for this file's type is assigned above, so a pointer set here means
            // the asset was found.
            return texture || sound || object;
        }
    }
    return false;
}

bool UtageCustomFile::IsBundleOnItsWay() const {
    using T = engine::vn::AdvFileType;
    if (Type() == T::Text || IsLocalData() || (Type() == T::Object && IsBuiltInObject(loadPath_))) return false;
    AssetBundleProcessor* processor = AssetBundleProcessor::IsExistNoCreate() ? AssetBundleProcessor::Instance() : nullptr;
    if (!processor || processor->m_Prepared) return false;
    const std::string bundle = BundleNameOf(loadPath_, Type());
    // A bundle the processor does not know is not waited for, as it would never arrive; LoadNow
    // then reports the failure.
    return !bundle.empty() && processor->IsAssetBundleExist(bundle) && !processor->IsBundleLoaded(bundle);
}

// The wait checks its condition anew each frame and ends when the bundle is loaded or preparation
// is done. The load after it runs in one go, and success and failure both reach the callers
// through Finish.
engine::Routine UtageCustomFile::Load(std::function<void()> onComplete, std::function<void()> onFailed) {
    isLoadEnd = false;
    isLoadError = false;
    // The opening story starts with the first download: a file whose bundle is still on
    // its way waits for it (the story's bundles come before all others). A failed download
    // leaves for the title, which ends this wait with the story.
    while (IsBundleOnItsWay()) co_await engine::NextFrame{};
    const bool ok = LoadNow();
    if (!ok) engine::Log::Warning("UtageCustomFile: can't load '" + FileName() + "'");
    Finish(ok, onComplete, onFailed);
    co_await engine::NextFrame{};
}
