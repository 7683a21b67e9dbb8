#pragma once
// Knows where the bundles of a bundle version lie, reads their download manifest, decides
// whether a download pass is needed, reports the size still to fetch, downloads every
// bundle once through the engine's versioned download cache, loads a bundle (after its
// dependencies) when one of its assets is needed, unloads bundles, and sends the player
// back to the title when the asset server cannot be reached.
//
// One instance for the whole run; its routines run on its own object, so they survive
// scene changes.
#include "engine/assets/AssetBundle.h"
#include "engine/core/Routine.h"
#include "game/data/assets/AssetBundleFetchRequest.h"
#include "game/data/assets/AssetBundleOriginalDLManifest.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/boot/SingletonDontDestroyMonoBehaviour.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AssetBundleProcessor : public SingletonDontDestroyMonoBehaviour<AssetBundleProcessor> {
public:
    static constexpr float ASSET_BUNDLE_TIME_OUT = 600.0f;
    static constexpr const char* Platform = "Android";
    static constexpr const char* ASSET_VERSION_KEY = "bundle_version";
    static constexpr const char* DEFAULT_VERSION = "0.0.1";
    static constexpr const char* ManifestFileName = "original_dl.manifest";

    // The bundle version the game server announced last.
    static inline std::string SERVER_VERSION = DEFAULT_VERSION;

    std::string m_AssetBundlePath;  // the bundle folder, ending in "/"
    std::string m_ManifestPath;
    // Every bundle the manifest lists; an entry holds its bundle while it is loaded.
    // Null before a manifest was read and after UnloadAssetBundles.
    std::unique_ptr<std::map<std::string, std::shared_ptr<engine::AssetBundle>>> m_Bundles;
    std::shared_ptr<Quarn::AssetBundleOriginalDLManifest> m_OriginalManifest;
    bool m_Prepared = false;
    bool IsLog = false;

    // The version whose download pass last completed ("bundle_version", "0.0.1" when
    // absent); writing it saves the store at once.
    static std::string AssetBundleVersion();
    static void SetAssetBundleVersion(const std::string& version);

    void SetupPath(bool isUseLocalABVersion);
    static std::string LocalAssetBundle_DL_URL();
    engine::Routine DownloadManifest(bool isUseLocalABVersion, NoParameterDel onOver);

    // Records a server version and tells whether it differs from the stored one.
    static bool IsAssetUpdated(const std::string& serverVersion);
    bool IsNeedDLAsset();
    static void SaveAssetVersion();
    // Two to four dot-separated non-negative integers; nothing otherwise.
    static std::optional<std::vector<long long>> ParseVersion(const std::string& text);
    // Whether the two versions differ. A component that one has and the other lacks
    // counts as a difference (1.0 is not 1.0.0). Texts that are no versions are compared
    // as texts.
    static bool VersionsDiffer(const std::string& a, const std::string& b);

    std::shared_ptr<AssetBundleFetchRequest> CalculateDownloadSize(FloatParameterDel callback);
    std::shared_ptr<AssetBundleFetchRequest> PrepareAssetBundles();

    // Loads a bundle and its dependencies before returning (at most 600 s each).
    bool LoadAssetBundleSync(const std::string& bundle);
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName, const std::string& bundleName) {
        auto b = LoadedBundle(bundleName);
        return b ? b->LoadAsset<T>(assetName) : nullptr;
    }
    bool IsAssetBundleExist(const std::string& name) const;
    bool IsBundleLoaded(const std::string& name) const;
    std::shared_ptr<engine::AssetBundle> LoadedBundle(const std::string& name) const;
    void UnloadAssetBundle(const std::string& name);
    void UnloadAssetBundles();
    // Called for every template loaded from a bundle; our renderer needs nothing here.
    void ResetShaders(const std::shared_ptr<engine::Asset>& asset);
    // The failure dialog, then the title.
    engine::Routine OnNetError();

    // The address of a bundle: the folder and the name, blanks percent-encoded.
    std::string BundleUrl(const std::string& name) const;

    void Initialize() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("IsLog", IsLog);
    }

private:
    engine::Routine CalculateRoutine(std::shared_ptr<AssetBundleFetchRequest> request, FloatParameterDel callback);
    engine::Routine PrepareRoutine(std::shared_ptr<AssetBundleFetchRequest> request);
    bool LoadAssetBundleSync(const std::string& bundle, std::vector<std::string>& loading);
    std::shared_ptr<AssetBundleFetchRequest> lastRequest_;
};
