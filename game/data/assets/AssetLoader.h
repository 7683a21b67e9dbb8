#pragma once
// Turns resource names into loaded objects from the asset bundles: one cache of loaded
// objects per kind of use, a name table from the download manifest that finds the bundle
// of a resource, on-demand bundle loads through AssetBundleProcessor, and either the
// cached object or a new instance of it. Also the loading scene's download routine: the
// size check, the size prompt, the pass with its progress, and the steps that make the
// new bundles usable.
//
// What a call hands out depends on its type argument:
//   - an asset type (engine::Sprite, engine::Texture, engine::TextAsset, engine::AudioClip,
//     engine::AnimationClip, engine::Prefab, ...): the cached asset itself, as
//     std::shared_ptr<T>; asking for engine::Prefab gives the template itself;
//   - engine::GameObject: a new instance of the cached template (GameObject*), unless
//     dontInstantiate is set, which hands out nothing (ask for engine::Prefab instead);
//   - a component type: that component of a new instance of the template.
// The cache always holds the loaded asset, never an instance.
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/text/Format.h"
#include "game/data/assets/AssetBundleProcessor.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/boot/SingletonDontDestroyMonoBehaviour.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

class FirstDownloadControl;

class AssetLoader : public SingletonDontDestroyMonoBehaviour<AssetLoader> {
public:
    // The cache kinds. Unspecified has no cache of its own.
    enum class Type : int {
        ADVResources = 0,
        MapResources = 1,
        Live2DResources = 2,
        PuzzleResources = 3,
        CommonResources = 4,
        Unspecified = 5,
        Model3d = 6,
    };

    template <class T>
    using Handle = std::conditional_t<std::is_base_of_v<engine::Asset, T>, std::shared_ptr<T>, T*>;
    template <class T>
    using OnLoadOver = std::function<void(Handle<T>)>;
    // What a request for T loads from a bundle and keeps in the cache.
    template <class T>
    using StoredType = std::conditional_t<std::is_base_of_v<engine::Asset, T>, T, engine::Prefab>;

    static inline const std::string AssetExtension = ".cat_asset";
    static inline const std::string AssetExtensionAndTag = ".cat_asset.0";
    static inline const std::string AssetExtensionAndTagFirst = ".cat_asset.1";

    std::map<Type, std::map<std::string, std::shared_ptr<engine::Asset>>> cache;
    // Resource name -> bundle name.
    std::map<std::string, std::string> nameDic;
    float DLProgress = 0.0f;
    bool IsLog = true;
    bool isInit = false;

    // Bundles are not in use, or the bundle service is prepared.
    bool IsAssetReady() const;
    // Empties the caches and makes one per kind (Unspecified has none).
    void Init();
    // At the title: reads the manifest of the stored version unless bundles are ready.
    void LoadLocalManifest(NoParameterDel onOver);

    // The loading scene's download routine, run by the loading window. The first form
    // ignores its second argument.
    engine::Routine AssetBundleDL(NoParameterDel onOver, FirstDownloadControl* firstDL);
    engine::Routine AssetBundleDL(NoParameterDel onOver);

    void InitNameDic();
    void ResetNameDic();
    // The name-table key of a bundle name: "assets/resources/images/guide/page01.png"
    // + ".cat_asset.0" gives "images/guide/page01"; a name without "resources/" after
    // its first character is its own key.
    static std::string NameDicKey(const std::string& bundleName);
    // The bundle of a resource name (lower-cased and trimmed); empty, with an error
    // logged, when the table has none.
    std::string ConvertToAssetName(const std::string& resName);
    // The name without its last 12 characters (the length of ".cat_asset.0").
    static std::string RemoveCatExtension(const std::string& name);

    // --- blocking loads -------------------------------------------------------------------

    template <class T>
    Handle<T> GetImmediate(Type t, const std::string& resName, bool dontInstantiate);
    template <class T>
    Handle<T> GetImmediate(Type t, const std::string& resName, const std::string& assetName,
                           const std::string& assetBundleName, bool dontInstantiate);
    // As the previous, with the bundle given by its resource name.
    template <class T>
    Handle<T> GetImmediateSec(Type t, const std::string& resName, const std::string& assetName,
                              const std::string& bundleKey, bool dontInstantiate);
    // The cached object only; never loads.
    template <class T>
    Handle<T> GetFromCache(Type t, const std::string& resName, bool dontInstantiate);

    // --- asynchronous loads ---------------------------------------------------------------
    // (Routines here are made into a named object before they are awaited: GCC 12 may
    // destroy the temporaries of a co_await expression twice.)
    // The started forms (GetAsyncCoroutine) run on the loader and answer on a later frame
    // than the call; the loading itself blocks that frame. The routines run by a caller
    // answer at once from the cache, else after the blocking load, and then wait a frame.

    template <class T>
    void GetAsyncCoroutine(Type t, const std::string& resName, OnLoadOver<T> onLoadOver, bool dontInstantiate);
    template <class T>
    void GetAsyncCoroutine(Type t, const std::string& resName, const std::string& assetName,
                           const std::string& bundleKey, OnLoadOver<T> onLoadOver, bool dontInstantiate);
    // Run by the caller: from the cache, else a load of the one-resource bundle.
    template <class T>
    engine::Routine GetAsync(Type t, std::string resName, OnLoadOver<T> onLoadOver, bool dontInstantiate);
    // Run by the caller: cached under assetName, else loaded from the named bundle.
    template <class T>
    engine::Routine GetAsync(Type t, std::string assetName, std::string assetBundleName, OnLoadOver<T> onLoadOver,
                             bool dontInstantiate);
    template <class T>
    engine::Routine LoadAsync(Type t, std::string resName, std::string assetName, std::string assetBundleName,
                              OnLoadOver<T> onLoadOver, bool dontInstantiate);

    // Unloads the one-resource bundles behind the kind's entries, then empties it.
    void ClearResources(Type t);
    void Release() override;

    // --- what the download routine shows ---------------------------------------------------

    // The size prompt; returns false when none could be shown (the download then goes on
    // at once). Null: the default, the AssetDLSizeWindow when the window framework is
    // part of the build.
    using SizePromptFn = std::function<bool(const std::string& title, const std::string& text, NoParameterDel onClosed)>;
    static inline SizePromptFn OpenSizePrompt;
    // The loading window's status text, percentage and progress bar; any may be null.
    struct DownloadView {
        std::function<void(const std::string&)> SetLoadingText;
        std::function<void(float percent)> SetLoadingPercent;
        std::function<void(bool)> EnableSlider;
    };
    // Finds the open loading window; null or an empty view when there is none.
    static inline std::function<DownloadView()> FindLoadingWindow;
    // The size text of the prompt: "12.50MB".
    static std::string SizeText(float megabytes);

    static const char* TypeName(Type t);
    std::map<std::string, std::shared_ptr<engine::Asset>>* CacheOf(Type t);

private:
    // GetImmediate's load; logLoad false when the caller has logged this load already.
    template <class T>
    Handle<T> LoadImmediate(Type t, const std::string& resName, const std::string& assetName,
                            const std::string& assetBundleName, bool dontInstantiate, bool logLoad);
    template <class T>
    Handle<T> HandOut(const std::shared_ptr<engine::Asset>& obj, bool dontInstantiate);
    // Runs a request on the next frame: the callers of the started forms get their answer
    // after the frame of the call, also when it comes from the cache.
    static engine::Routine Later(engine::Routine request);
    engine::Routine LoadMasterDataStep(std::shared_ptr<bool> ok);
};

// --- templates ------------------------------------------------------------------------------

template <class T>
AssetLoader::Handle<T> AssetLoader::HandOut(const std::shared_ptr<engine::Asset>& obj, bool dontInstantiate) {
    if (!obj) return {};
    if constexpr (std::is_base_of_v<engine::Asset, T>) {
        (void)dontInstantiate;
        return std::dynamic_pointer_cast<T>(obj);
    } else {
        auto prefab = std::dynamic_pointer_cast<engine::Prefab>(obj);
        if (!prefab) return nullptr;
        if (dontInstantiate) {
            engine::Log::Error("AssetLoader : a template itself is handed out as engine::Prefab");
            return nullptr;
        }
        engine::GameObject* go = engine::Instantiate(prefab);
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return go;
        } else {
            T* c = go ? go->GetComponent<T>() : nullptr;
            if (!c && go) engine::Object::Destroy(go);
            return c;
        }
    }
}

template <class T>
AssetLoader::Handle<T> AssetLoader::GetImmediate(Type t, const std::string& resName, const std::string& assetName,
                                                 const std::string& assetBundleName, bool dontInstantiate) {
    return LoadImmediate<T>(t, resName, assetName, assetBundleName, dontInstantiate, true);
}

template <class T>
AssetLoader::Handle<T> AssetLoader::LoadImmediate(Type t, const std::string& resName, const std::string& assetName,
                                                  const std::string& assetBundleName, bool dontInstantiate,
                                                  bool logLoad) {
    using engine::text::Format;
    auto* c = CacheOf(t);
    if (!c) {
        engine::Log::Error(Format("AssetLoader : no cache for the kind '{0}'", TypeName(t)));
        return {};
    }
    std::shared_ptr<engine::Asset> obj;
    if (auto it = c->find(resName); it != c->end() && it->second) {
        if (IsLog && logLoad) engine::Log::Debug(Format("GetFromCache {0} ({1})", resName, TypeName(t)));
        obj = it->second;
    } else {
        if (IsLog && logLoad)
            engine::Log::Info(Format("LoadAsync<T> {0} (asset {1}, bundle {2})", resName, assetName, assetBundleName));
        AssetBundleProcessor* p = AssetBundleProcessor::Instance();
        if (!p || !p->m_Prepared) {
            engine::Log::Error("AssetLoader : AssetBundleProcessor  is not ready ...");
            return {};
        }
        if (!p->LoadAssetBundleSync(assetBundleName)) {
            engine::Log::Error(Format("AssetLoader : can't find asset  bundle '{0}'", assetBundleName));
            return {};
        }
        std::shared_ptr<engine::Asset> loaded = p->LoadAsset<StoredType<T>>(assetName, assetBundleName);
        if (!loaded) {
            engine::Log::Error(Format("AssetLoader : can't find asset '{0}', in bundle '{1}'", assetName, assetBundleName));
            return {};
        }
        if (std::dynamic_pointer_cast<engine::Prefab>(loaded)) p->ResetShaders(loaded);
        (*c)[resName] = loaded;
        obj = loaded;
    }
    return HandOut<T>(obj, dontInstantiate);
}

template <class T>
AssetLoader::Handle<T> AssetLoader::GetImmediate(Type t, const std::string& resName, bool dontInstantiate) {
    if (auto* c = CacheOf(t)) {
        if (auto it = c->find(resName); it != c->end() && it->second) {
            if (IsLog) engine::Log::Debug(engine::text::Format("GetFromCache {0} ({1})", resName, TypeName(t)));
            return HandOut<T>(it->second, dontInstantiate);
        }
    }
    const std::string bundle = ConvertToAssetName(resName);
    if (bundle.empty()) return {};
    return GetImmediate<T>(t, resName, RemoveCatExtension(bundle), bundle, dontInstantiate);
}

template <class T>
AssetLoader::Handle<T> AssetLoader::GetImmediateSec(Type t, const std::string& resName, const std::string& assetName,
                                                    const std::string& bundleKey, bool dontInstantiate) {
    if (auto* c = CacheOf(t)) {
        if (auto it = c->find(resName); it != c->end() && it->second) {
            if (IsLog) engine::Log::Debug(engine::text::Format("GetFromCache {0} ({1})", resName, TypeName(t)));
            return HandOut<T>(it->second, dontInstantiate);
        }
    }
    const std::string bundle = ConvertToAssetName(bundleKey);
    if (bundle.empty()) return {};
    return GetImmediate<T>(t, resName, assetName, bundle, dontInstantiate);
}

template <class T>
AssetLoader::Handle<T> AssetLoader::GetFromCache(Type t, const std::string& resName, bool dontInstantiate) {
    std::shared_ptr<engine::Asset> obj;
    if (auto* c = CacheOf(t))
        if (auto it = c->find(resName); it != c->end()) obj = it->second;
    if (!obj) {
        engine::Log::Error(
            engine::text::Format("GetFromCache<T> :  resName'{0}' not in cache'{1}' !!! \n", resName, TypeName(t)));
        return {};
    }
    if (IsLog) engine::Log::Debug(engine::text::Format("GetFromCache {0} ({1})", resName, TypeName(t)));
    return HandOut<T>(obj, dontInstantiate);
}

template <class T>
void AssetLoader::GetAsyncCoroutine(Type t, const std::string& resName, OnLoadOver<T> onLoadOver,
                                    bool dontInstantiate) {
    StartCoroutine(Later(GetAsync<T>(t, resName, std::move(onLoadOver), dontInstantiate)));
}

template <class T>
void AssetLoader::GetAsyncCoroutine(Type t, const std::string& resName, const std::string& assetName,
                                    const std::string& bundleKey, OnLoadOver<T> onLoadOver, bool dontInstantiate) {
    std::string bundle = ConvertToAssetName(bundleKey);
    StartCoroutine(Later(LoadAsync<T>(t, resName, assetName, std::move(bundle), std::move(onLoadOver), dontInstantiate)));
}

template <class T>
engine::Routine AssetLoader::GetAsync(Type t, std::string resName, OnLoadOver<T> onLoadOver, bool dontInstantiate) {
    if (auto* c = CacheOf(t)) {
        if (auto it = c->find(resName); it != c->end()) {
            if (IsLog) engine::Log::Debug(engine::text::Format("GetFromCache {0}", resName));
            if (!it->second && IsLog) engine::Log::Error("_obj == null");
            if (onLoadOver) onLoadOver(HandOut<T>(it->second, dontInstantiate));
            co_return;
        }
    }
    const std::string bundle = ConvertToAssetName(resName);
    if (bundle.empty()) {
        if (onLoadOver) onLoadOver({});
        co_return;
    }
    engine::Routine load = LoadAsync<T>(t, resName, RemoveCatExtension(bundle), bundle, std::move(onLoadOver), dontInstantiate);
    co_await std::move(load);
}

template <class T>
engine::Routine AssetLoader::GetAsync(Type t, std::string assetName, std::string assetBundleName,
                                      OnLoadOver<T> onLoadOver, bool dontInstantiate) {
    if (auto* c = CacheOf(t)) {
        if (auto it = c->find(assetName); it != c->end()) {
            if (IsLog) engine::Log::Debug(engine::text::Format("GetFromCache {0} (bundle {1})", assetName, assetBundleName));
            if (!it->second && IsLog) engine::Log::Error("_obj == null");
            if (onLoadOver) onLoadOver(HandOut<T>(it->second, dontInstantiate));
            co_return;
        }
    }
    engine::Routine load = LoadAsync<T>(t, assetName, assetName, assetBundleName, std::move(onLoadOver), dontInstantiate);
    co_await std::move(load);
}

template <class T>
engine::Routine AssetLoader::LoadAsync(Type t, std::string resName, std::string assetName, std::string assetBundleName,
                                       OnLoadOver<T> onLoadOver, bool dontInstantiate) {
    if (IsLog)
        engine::Log::Info(
            engine::text::Format("LoadAsync<T> {0} (asset {1}, bundle {2})", resName, assetName, assetBundleName));
    // The load was logged just above; once is enough.
    auto result = LoadImmediate<T>(t, resName, assetName, assetBundleName, dontInstantiate, false);
    if (onLoadOver) onLoadOver(result);
    co_await engine::NextFrame{};
}
