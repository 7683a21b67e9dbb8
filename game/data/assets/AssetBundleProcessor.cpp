/*
 * Builds the bundle folder's address from a version, reads the manifest there and brings the
 * listed bundles into m_Bundles, in one pass or on demand. A full download runs
 * CalculateDownloadSize and then PrepareAssetBundles; both return a request object that the caller
 * polls while a coroutine fills it. m_OriginalManifest links the steps: each routine reads it when
 * it is null, and stops if it is null even after that. On-demand loads need the map and the
 * manifest in place already. Network failures in the routines end in OnNetError, which leads to
 * the title.
 */
#include "game/data/assets/AssetBundleProcessor.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/data/assets/AssetErrorDialog.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/assets/FirstDownloadControl.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/SceneSwitch.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

LUMORA_REGISTER(AssetBundleProcessor);

namespace {

// SERVER_VERSION is static and would keep its last value over an engine reset, so a hook puts the
// default back. IsAssetUpdated calls this too, because it is static and can run before Initialize.
void HookReset() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::Engine::AddResetHook([] { AssetBundleProcessor::SERVER_VERSION = AssetBundleProcessor::DEFAULT_VERSION; });
}

DataManager* Store() { return DataManager::Instance(); }

// The manifest says how long the bundle is; a longer download is not that bundle.
void LimitToManifestSize(engine::WebRequest& req, const Quarn::AssetBundleOriginalDLManifest::Meta& meta) {
    if (meta.byteSize > 0) req.SetMaxResponseBytes(static_cast<std::uint64_t>(meta.byteSize));
}

}  // namespace

void AssetBundleProcessor::Initialize() {
    SingletonDontDestroyMonoBehaviour<AssetBundleProcessor>::Initialize();
    HookReset();
}

// --- versions ------------------------------------------------------------------------------

std::string AssetBundleProcessor::AssetBundleVersion() {
    return engine::Prefs::GetString(ASSET_VERSION_KEY, DEFAULT_VERSION);
}

void AssetBundleProcessor::SetAssetBundleVersion(const std::string& version) {
    engine::Prefs::SetString(ASSET_VERSION_KEY, version);
    engine::Prefs::Save();
}

// Goes from dot to dot and reads each piece as one number: "1.2.10" gives {1, 2, 10}. An empty
// piece ends it with nothing, which covers "", "1..2" and a trailing dot as in "1.2.".
std::optional<std::vector<long long>> AssetBundleProcessor::ParseVersion(const std::string& text) {
    std::vector<long long> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::size_t end = dot == std::string::npos ? text.size() : dot;
        if (end == start) return std::nullopt;
        long long value = 0;
        auto [p, ec] = std::from_chars(text.data() + start, text.data() + end, value);
        // from_chars stops at the first character that is no digit, so "3b" shows as p short of
        // the end, and a number too big for long long shows in ec. A minus sign is accepted, hence
        // the test of value.
        if (ec != std::errc() || p != text.data() + end || value < 0) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

bool AssetBundleProcessor::VersionsDiffer(const std::string& a, const std::string& b) {
    // Numbers count, not spelling: 1.02 and 1.2 both parse to {1, 2} and are the same version.
    auto va = ParseVersion(a), vb = ParseVersion(b);
    if (!va || !vb) return a != b;
    // An absent component is not 0: 1.0 and 1.0.0 are different versions.
    return *va != *vb;
}

bool AssetBundleProcessor::IsAssetUpdated(const std::string& serverVersion) {
    HookReset();
    // No announced version asks for a download, while a refused one below does not. In both cases
    // SERVER_VERSION keeps its earlier value, and SetupPath goes on building addresses from that.
    if (serverVersion.empty()) return true;
    // The version becomes part of the bundle folder's address: only a real version
    // number is taken.
    if (!ParseVersion(serverVersion)) {
        engine::Log::Error("Asset Bundle Version : refused server version '" + serverVersion.substr(0, 64) + "'");
        return false;
    }
    SERVER_VERSION = serverVersion;
    const std::string local = AssetBundleVersion();
    DataManager* dm = Store();
    const bool useAB = dm && dm->UseAssetBundle();
    engine::Log::Info(engine::text::Format("Asset Bundle Version : {0} \n       local'{1}', server'{2}'",
                                           useAB ? "" : "(use local resources)", local, serverVersion));
    return VersionsDiffer(local, serverVersion);
}

bool AssetBundleProcessor::IsNeedDLAsset() {
    DataManager* dm = Store();
    if (!dm) return false;
    if (dm->AssetBundleType == UseAssetType::Server_AssetBundle_CheckVer) return IsAssetUpdated(SERVER_VERSION);
    return dm->UseAssetBundle();
}

void AssetBundleProcessor::SaveAssetVersion() {
    if (!IsExistNoCreate()) return;
    // AssetLoader calls this after the pass has ended. Storing the version sooner would let the
    // next version check find no difference and skip a download that was broken off halfway.
    if (AssetBundleVersion() != SERVER_VERSION) SetAssetBundleVersion(SERVER_VERSION);
}

// --- paths and the manifest -------------------------------------------------------------------

std::string AssetBundleProcessor::LocalAssetBundle_DL_URL() {
    // Our builds have no streaming-assets folder inside the package; a local bundle set
    // is served from the address the settings name.
    std::string root = engine::Settings::GetString("streamingAssetsUrl", "");
    if (root.empty()) root = DataManager::AssetBundle_DL_URL(ServerType::DebugServer);
    return root + "/Bundles";
}

// A local bundle set has no version folder, so the flag does not change its path: with language
// code en it ends in "/Bundles/Android_en/", while a server path for version 1.2.0 ends in
// "/1.2.0/Android_en/". A later change of version or language takes effect only with another call.
void AssetBundleProcessor::SetupPath(bool isUseLocalABVersion) {
    const std::string version = isUseLocalABVersion ? AssetBundleVersion() : SERVER_VERSION;
    const std::string& lang = engine::text::Localization::CurrentLanguageCode();
    DataManager* dm = Store();
    if (dm && dm->AssetBundleType == UseAssetType::Local_AssetBundle) {
        m_AssetBundlePath = engine::text::Format("{0}/{1}_{2}/", LocalAssetBundle_DL_URL(), Platform, lang);
    } else {
        const std::string base = DataManager::AssetBundle_DL_URL(dm ? dm->ServerType : ServerType::Local);
        m_AssetBundlePath = engine::text::Format("{0}/{1}/{2}_{3}/", base, version, Platform, lang);
    }
    m_ManifestPath = m_AssetBundlePath + ManifestFileName;
}

std::string AssetBundleProcessor::BundleUrl(const std::string& name) const {
    std::string url = m_AssetBundlePath;
    url.reserve(url.size() + name.size());
    for (char c : name) {
        if (c == ' ') url += "%20";
        else url += c;
    }
    return url;
}

// The old manifest is cleared before anything can fail, so a pointer that is still null afterwards
// tells the calling routines that the read failed. onOver also runs after a failure, once the
// dialog is dealt with; it means that the attempt is over, not that a manifest is there.
engine::Routine AssetBundleProcessor::DownloadManifest(bool isUseLocalABVersion, NoParameterDel onOver) {
    m_OriginalManifest.reset();
    SetupPath(isUseLocalABVersion);
    const std::string path = m_ManifestPath;
    engine::Log::Info("download manifest path: " + path + "\n");
    // Our cache knows at once whether it can work; without one, bundles go uncached.
    if (!engine::Caching::ready()) engine::Log::Warning("AssetBundleProcessor: no download cache; bundles are not kept");

    auto req = engine::WebRequest::Get(path);
    req->SetTimeout(static_cast<int>(ASSET_BUNDLE_TIME_OUT));
    engine::Log::Info("Load Manifest: " + path);
    req->SendWebRequest();
    co_await req;

    if (req->isNetworkError() || req->isHttpError()) {
        // Before the first download the stored version is the default one, of which no
        // server has a manifest: the title's look for it is expected to find nothing.
        if (isUseLocalABVersion && req->responseCode() == 404 && AssetBundleVersion() == DEFAULT_VERSION)
            engine::Log::Info("No manifest of the stored version " + std::string(DEFAULT_VERSION) +
                              " yet: nothing has been downloaded (" + path + ")");
        else
            engine::Log::Error("AssetBundle Error getting " + path + " :" + req->error() +
                               ",code:" + std::to_string(req->responseCode()));
        co_await OnNetError();
        if (onOver) onOver();
        co_return;
    }
    std::string why;
    auto manifest = Quarn::AssetBundleOriginalDLManifest::FromJson(req->downloadHandler().text(), &why);
    if (!manifest) {
        engine::Log::Error("AssetBundle Error :" + why);
        co_await OnNetError();
        if (onOver) onOver();
        co_return;
    }
    engine::Log::Info("m_Manifest download完了");
    engine::Log::Info("m_Manifest :fileCount->" + std::to_string(manifest->metas.size()));
    // Bundles of the manifest read before are let go (their objects stay valid), so that
    // the new one's versions can be loaded under the same names.
    if (m_Bundles)
        for (auto& [name, bundle] : *m_Bundles)
            if (bundle) bundle->Unload(false);
    m_Bundles = std::make_unique<std::map<std::string, std::shared_ptr<engine::AssetBundle>>>();
    // A null entry means listed but not loaded: IsAssetBundleExist looks at the key, LoadedBundle
    // at the value. The names must be taken before the next line moves the manifest away.
    for (const auto& m : manifest->metas) m_Bundles->emplace(m.bundleName, nullptr);
    m_OriginalManifest = std::make_shared<Quarn::AssetBundleOriginalDLManifest>(std::move(*manifest));
    m_Prepared = true;
    if (onOver) onOver();
}

// --- size and the download pass -------------------------------------------------------------

std::shared_ptr<AssetBundleFetchRequest> AssetBundleProcessor::CalculateDownloadSize(FloatParameterDel callback) {
    // Unloading also drops the manifest, which may be the one of the stored version that
    // LoadLocalManifest read. CalculateRoutine then has to read the one of SERVER_VERSION, so the
    // size is that of the version to be fetched.
    if (m_Bundles) UnloadAssetBundles();
    else m_Bundles = std::make_unique<std::map<std::string, std::shared_ptr<engine::AssetBundle>>>();
    SetupPath(false);
    auto request = std::make_shared<AssetBundleFetchRequest>();
    lastRequest_ = request;
    StartCoroutine(CalculateRoutine(request, std::move(callback)));
    return request;
}

engine::Routine AssetBundleProcessor::CalculateRoutine(std::shared_ptr<AssetBundleFetchRequest> request,
                                                       FloatParameterDel callback) {
    if (!m_OriginalManifest) {
        engine::Routine manifestRead = DownloadManifest(false, nullptr);
        co_await std::move(manifestRead);
    }
    // The manifest failed: the game is on its way back to the title.
    if (!m_OriginalManifest) co_return;
    if (!IsNeedDLAsset()) {
        // IsCalculate stays false and the callback is not run; AssetLoader takes this as nothing
        // to download and skips both prompt and pass.
        request->progress = 1.0f;
        m_Prepared = true;
        co_return;
    }
    request->IsCalculate = true;
    // Bundles already cached under the same name and hash add nothing. The sum stays in whole
    // bytes until it becomes decimal megabytes: 12,500,000 bytes give 12.5.
    std::int64_t bytes = 0;
    for (const auto& m : m_OriginalManifest->metas)
        if (!engine::Caching::IsVersionCached(m.bundleName, m.GenerateHash())) bytes += m.byteSize;
    const float size = static_cast<float>(static_cast<double>(bytes) / 1000000.0);
    engine::Log::Info(engine::text::Format("Download Size: {0}MB", size));
    request->progress = 1.0f;
    if (callback) callback(size);
}

std::shared_ptr<AssetBundleFetchRequest> AssetBundleProcessor::PrepareAssetBundles() {
    if (!m_Bundles) m_Bundles = std::make_unique<std::map<std::string, std::shared_ptr<engine::AssetBundle>>>();
    SetupPath(false);
    // AssetLoader::IsAssetReady reads this flag. With the manifest already read, bundles count as
    // not ready from here to the end of the pass, and stay so when one fails.
    m_Prepared = false;
    auto request = std::make_shared<AssetBundleFetchRequest>();
    lastRequest_ = request;
    StartCoroutine(PrepareRoutine(request));
    return request;
}

engine::Routine AssetBundleProcessor::PrepareRoutine(std::shared_ptr<AssetBundleFetchRequest> request) {
    if (!m_OriginalManifest) {
        engine::Routine manifestRead = DownloadManifest(false, nullptr);
        co_await std::move(manifestRead);
    }
    if (!m_OriginalManifest) co_return;
    std::vector<std::string> names;
    for (const auto& m : m_OriginalManifest->metas) names.push_back(m.bundleName);
    // Four listed bundles give 0.25 each; the fourth would bring the sum to 1.0, which the cap in
    // the loop holds at 0.999. The empty list is set apart to avoid a division by zero.
    const float step = names.empty() ? 1.0f : 1.0f / static_cast<float>(names.size());
    if (!IsNeedDLAsset()) {
        request->progress = 1.0f;
        m_Prepared = true;
        co_return;
    }
    // Assets cached from the old bundles are dropped before new ones arrive. The name table must
    // be emptied too, because InitNameDic fills only an empty one and old names would otherwise
    // outlast their manifest.
    if (AssetLoader::IsExistNoCreate()) AssetLoader::Instance()->ResetNameDic();
    names = FirstDownloadControl::CheckAllAssetName(names);

    // The manifest may be replaced while a bundle is on its way; keep our own.
    auto manifest = m_OriginalManifest;
    for (const auto& name : names) {
        const auto* meta = manifest->FindMeta(name);
        if (!meta) continue;
        // A copy loaded earlier (another version, or on demand) makes way for this pass's.
        if (auto loaded = engine::AssetBundle::FindLoaded(name)) loaded->Unload(false);
        const engine::CachedAssetBundle version{name, meta->GenerateHash()};
        auto req = engine::WebRequest::GetAssetBundle(BundleUrl(name), version);
        req->SetTimeout(static_cast<int>(ASSET_BUNDLE_TIME_OUT));
        LimitToManifestSize(*req, *meta);
        req->SendWebRequest();
        // The engine answers a version it holds from its cache, with nothing to fetch:
        // waiting a frame for each of those made a returning player's start a long bar.
        if (engine::Caching::IsVersionCached(version)) req->WaitForCompletion(ASSET_BUNDLE_TIME_OUT);
        co_await req;
        if (req->isNetworkError() || req->isHttpError()) {
            engine::Log::Error("download error: " + req->error() + "\n" + name);
            // The pass ends here with progress short of 1, so whoever polls the request must also
            // watch for the change to the title.
            co_await OnNetError();
            co_return;
        }
        if (m_Bundles) (*m_Bundles)[name] = req->downloadHandler().assetBundle();
        // Only the end of the pass reports it done.
        request->progress = std::min(request->progress + step, 0.999f);
    }
    request->progress = 1.0f;
    m_Prepared = true;
}

// --- on-demand loads ---------------------------------------------------------------------------

bool AssetBundleProcessor::IsAssetBundleExist(const std::string& name) const {
    return m_Bundles && m_Bundles->count(name) > 0;
}

bool AssetBundleProcessor::IsBundleLoaded(const std::string& name) const {
    return static_cast<bool>(LoadedBundle(name));
}

// A filled entry is not enough: the FindLoaded calls in this class unload bundles through the
// engine while the map may still point to them. isLoaded catches that, and the bundle can then be
// loaded again.
std::shared_ptr<engine::AssetBundle> AssetBundleProcessor::LoadedBundle(const std::string& name) const {
    if (!m_Bundles) return nullptr;
    auto it = m_Bundles->find(name);
    if (it == m_Bundles->end() || !it->second || !it->second->isLoaded()) return nullptr;
    return it->second;
}

bool AssetBundleProcessor::LoadAssetBundleSync(const std::string& bundle) {
    std::vector<std::string> loading;
    return LoadAssetBundleSync(bundle, loading);
}

// loading lists every bundle begun since the public call and is never shortened. If A needs B and
// B needs A, the walk goes A, B, A: the third step finds A listed and returns false, then B loads,
// then A. This is why a dependency's result is not looked at; stopping on false would keep both
// from loading.
bool AssetBundleProcessor::LoadAssetBundleSync(const std::string& bundle, std::vector<std::string>& loading) {
    if (!IsAssetBundleExist(bundle)) {
        engine::Log::Error("assetbundle name:" + bundle + " not exists !!!");
        if (lastRequest_) lastRequest_->IsError = true;
        return false;
    }
    if (IsBundleLoaded(bundle)) return true;
    // A manifest whose dependencies loop back must not recurse for ever.
    if (std::find(loading.begin(), loading.end(), bundle) != loading.end()) return false;
    loading.push_back(bundle);
    const auto* meta = m_OriginalManifest ? m_OriginalManifest->FindMeta(bundle) : nullptr;
    if (!meta) return false;
    const engine::Hash128 hash = meta->GenerateHash();
    for (const auto& dep : std::vector<std::string>(meta->dependenciesRecursive)) {
        if (IsLog) engine::Log::Info("Depend:" + dep + "\n");
        LoadAssetBundleSync(dep, loading);
    }
    if (IsBundleLoaded(bundle)) return true;

    const std::string url = BundleUrl(bundle);
    if (bundle.find(' ') != std::string::npos) engine::Log::Info("AssetBundleName Replace:" + url);
    if (auto loaded = engine::AssetBundle::FindLoaded(bundle)) loaded->Unload(false);
    auto req = engine::WebRequest::GetAssetBundle(url, engine::CachedAssetBundle{bundle, hash});
    LimitToManifestSize(*req, *meta);
    req->SendWebRequest();
    // Blocks the caller until the bundle is there or 600 seconds have passed. A request still
    // running then is aborted, so that it does not go on after false was returned. Failures here
    // open no dialog, unlike those of the download pass.
    req->WaitForCompletion(ASSET_BUNDLE_TIME_OUT);
    if (!req->isDone()) {
        req->Abort();
        return false;
    }
    if (req->isNetworkError() || req->isHttpError() || !req->downloadHandler().assetBundle()) return false;
    if (m_Bundles) (*m_Bundles)[bundle] = req->downloadHandler().assetBundle();
    return true;
}

// --- unloading ------------------------------------------------------------------------------------

void AssetBundleProcessor::UnloadAssetBundle(const std::string& name) {
    if (!m_Bundles) return;
    auto it = m_Bundles->find(name);
    if (it == m_Bundles->end() || !it->second) return;
    // The other unloads pass false, which keeps loaded objects valid; this one passes true, so
    // objects taken from the bundle must no longer be used. The emptied entry stays listed for a
    // later load.
    it->second->Unload(true);
    it->second.reset();
}

void AssetBundleProcessor::UnloadAssetBundles() {
    if (!m_Bundles) return;
    for (auto& [name, bundle] : *m_Bundles)
        if (bundle) bundle->Unload(false);
    // The references go first, so that UnloadUnusedAssets can find what they held. From here
    // IsAssetBundleExist is false for every name until a manifest has been read again.
    m_Bundles.reset();
    m_OriginalManifest.reset();
    engine::Resources::UnloadUnusedAssets();
}

void AssetBundleProcessor::ResetShaders(const std::shared_ptr<engine::Asset>&) {}

// --- failure ---------------------------------------------------------------------------------------

engine::Routine AssetBundleProcessor::OnNetError() {
    SceneSwitch* sw = SceneSwitch::Instance();
    if (!sw || sw->nextSceneID == SceneSwitch::SceneID::Title) co_return;
    // Shared with the dialog's callback, which may outlive this routine's frame. The callback asks
    // for the title first and sets the flag second, so callers resume only after the scene change
    // was requested.
    auto closed = std::make_shared<bool>(false);
    auto toTitle = [] {
        if (SceneSwitch* s = SceneSwitch::Instance()) s->ChangeScene(SceneSwitch::SceneID::Title, nullptr);
    };
    const bool opened = AssetErrorDialog::Open(engine::text::Localization::Get("通信エラー"),
                                               engine::text::Localization::Get("通信状況が悪いため 中断してタイトルに戻ります"),
                                               [closed, toTitle] {
                                                   toTitle();
                                                   *closed = true;
                                               });
    // Never wait on a dialog that is not there.
    if (!opened) {
        // A replaced dialog may run the callback and still return false; the flag then prevents a
        // second scene change.
        if (!*closed) toTitle();
        co_return;
    }
    while (!*closed) co_await engine::WaitForSeconds(1.0f);
}
