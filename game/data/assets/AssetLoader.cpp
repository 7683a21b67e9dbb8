/*
 * Maps short resource names to bundle names, keeps loaded assets by type, and runs the whole
 * download from size check to master data. AssetBundleDL asks AssetBundleProcessor for the size,
 * waits for the prompt, polls the pass while updating the loading window, and then stores the
 * version, builds the name table and loads the tables. cache and nameDic belong together:
 * ClearResources needs the table to find the bundle behind a cached asset, so the cache is always
 * cleared first. The download routine gives up as soon as SceneSwitch is headed for the title.
 */
#include "game/data/assets/AssetLoader.h"

#include "engine/text/Localization.h"
#include "game/data/assets/AssetErrorDialog.h"
#include "game/data/assets/MasterDataFromBundle.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/puzzle/NewPuzzleStageDatas.h"

#include <cctype>

#include "game/data/assets/AssetDLSizeWindow.h"

LUMORA_REGISTER(AssetLoader);

namespace {

constexpr std::size_t kTailLength = 12;  // ".cat_asset.0"

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && blank(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// An empty text is found at every position and erasing it changes nothing, so the loop would never
// end. The search goes on from the place of the cut: taking "ab" out of "aabb" leaves "ab", which
// is not found again.
void EraseAll(std::string& s, const std::string& what) {
    if (what.empty()) return;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}

// The text from the last dot of the last path segment, when the dot is not its last
// character.
std::string ExtensionOf(const std::string& path) {
    // "ui/icon.png" gives ".png". "v1.2/icon" gives nothing, since its last dot lies before the
    // last segment, and so does "icon." with nothing behind the dot.
    const std::size_t slash = path.find_last_of('/');
    const std::size_t segment = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < segment || dot + 1 == path.size()) return {};
    return path.substr(dot);
}

// Ends a download routine that the failure dialog has already sent back to the title.
bool GoingToTitle() {
    return SceneSwitch::IsExistNoCreate() && SceneSwitch::Instance()->nextSceneID == SceneSwitch::SceneID::Title;
}

bool OpenSizePromptDefault(const std::string& title, const std::string& text, NoParameterDel onClosed) {
    return AssetDLSizeWindow::OpenPrompt(title, text, std::move(onClosed));
}

}  // namespace

const char* AssetLoader::TypeName(Type t) {
    switch (t) {
        case Type::ADVResources: return "ADVResources";
        case Type::MapResources: return "MapResources";
        case Type::Live2DResources: return "Live2DResources";
        case Type::PuzzleResources: return "PuzzleResources";
        case Type::CommonResources: return "CommonResources";
        case Type::Unspecified: return "Unspecified";
        case Type::Model3d: return "Model3d";
    }
    return "?";
}

std::map<std::string, std::shared_ptr<engine::Asset>>* AssetLoader::CacheOf(Type t) {
    if (t == Type::Unspecified) return nullptr;
    auto it = cache.find(t);
    return it == cache.end() ? nullptr : &it->second;
}

bool AssetLoader::IsAssetReady() const {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->UseAssetBundle()) return true;
    return AssetBundleProcessor::IsExistNoCreate() && AssetBundleProcessor::Instance()->m_Prepared;
}

void AssetLoader::Init() {
    engine::Log::Info("AssetLoader.Init()");
    isInit = true;
    cache.clear();
    // Indexing creates an empty map for each of these types. Unspecified has none, and before Init
    // no type has, so CacheOf returns null in those cases.
    for (Type t : {Type::ADVResources, Type::MapResources, Type::Live2DResources, Type::PuzzleResources,
                   Type::CommonResources, Type::Model3d})
        cache[t];
}

void AssetLoader::Release() {
    engine::Log::Info("----------------AssetLoader.Release()---------------");
    SingletonDontDestroyMonoBehaviour<AssetLoader>::Release();
}

void AssetLoader::LoadLocalManifest(NoParameterDel onOver) {
    // Not ready means that bundles are in use and no manifest or pass has completed yet, so the
    // manifest of the stored version is read. Otherwise onOver runs at once, before this method
    // returns.
    if (!IsAssetReady()) {
        StartCoroutine(AssetBundleProcessor::Instance()->DownloadManifest(true, std::move(onOver)));
        return;
    }
    if (onOver) onOver();
}

// --- the name table ----------------------------------------------------------------------------

std::string AssetLoader::RemoveCatExtension(const std::string& name) {
    return name.size() <= kTailLength ? std::string() : name.substr(0, name.size() - kTailLength);
}

// Takes "android/resources/ui/icon.png.cat_asset.0" to "resources/ui/icon.png.cat_asset.0", then
// "ui/icon.png.cat_asset.0", then "ui/icon.png" and at last "ui/icon". The tail must go before the
// extension, or ".0" would be taken for it. A name without the marker, or starting with it, is its
// own key.
std::string AssetLoader::NameDicKey(const std::string& bundleName) {
    const std::string marker = "resources/";
    const std::size_t at = bundleName.find(marker);
    if (at == std::string::npos || at == 0) return bundleName;
    std::string key = bundleName.substr(at);
    EraseAll(key, marker);
    key = RemoveCatExtension(key);
    EraseAll(key, ExtensionOf(key));
    return key;
}

void AssetLoader::InitNameDic() {
    if (!nameDic.empty()) return;
    AssetBundleProcessor* p = AssetBundleProcessor::IsExistNoCreate() ? AssetBundleProcessor::Instance() : nullptr;
    if (!p || !p->m_OriginalManifest) {
        engine::Log::Error("AssetBundleProcessor.instance.m_Manifest == null");
        return;
    }
    for (const auto& meta : p->m_OriginalManifest->GetAllAssetBundles()) {
        std::string key = NameDicKey(meta.bundleName);
        // Keys carry no extension, so "icon.png" and "icon.jpg" in one folder share a key; the
        // first in the manifest's order keeps it.
        if (nameDic.count(key)) {
            engine::Log::Info("same key already exists in the dictionary !! :" + key);
            continue;
        }
        nameDic.emplace(std::move(key), meta.bundleName);
    }
}

void AssetLoader::ResetNameDic() {
    // The caches must be cleared while nameDic is still filled, because ClearResources looks up
    // there which bundle to unload.
    for (Type t : {Type::ADVResources, Type::CommonResources, Type::Live2DResources, Type::MapResources, Type::Model3d,
                   Type::PuzzleResources, Type::Unspecified})
        ClearResources(t);
    nameDic.clear();
}

std::string AssetLoader::ConvertToAssetName(const std::string& resName) {
    // Blanks around the name and capitals do not matter: " UI/Icon " finds the key "ui/icon". An
    // unknown name gives an empty string.
    const std::string key = Lower(Trim(resName));
    if (auto it = nameDic.find(key); it != nameDic.end()) return it->second;
    engine::Log::Error(engine::text::Format("AssetLoader -> resName : {0} not exist in nameDic ....", key));
    return {};
}

engine::Routine AssetLoader::Later(engine::Routine request) {
    co_await engine::NextFrame{};
    co_await std::move(request);
}

void AssetLoader::ClearResources(Type t) {
    if (!AssetBundleProcessor::IsExistNoCreate()) return;
    auto* c = CacheOf(t);
    if (!c) return;
    AssetBundleProcessor* p = AssetBundleProcessor::Instance();
    // An asset whose name is not in the table leaves the cache without a bundle being unloaded.
    // Without a processor the method has already returned, and the cache stays as it was.
    for (const auto& [name, obj] : *c)
        if (auto it = nameDic.find(name); it != nameDic.end()) p->UnloadAssetBundle(it->second);
    c->clear();
}

// --- the download routine -----------------------------------------------------------------------

std::string AssetLoader::SizeText(float megabytes) { return engine::text::Format("{0:F2}MB", megabytes); }

engine::Routine AssetLoader::AssetBundleDL(NoParameterDel onOver, FirstDownloadControl*) {
    engine::Routine dl = AssetBundleDL(std::move(onOver));
    co_await std::move(dl);
}

engine::Routine AssetLoader::AssetBundleDL(NoParameterDel onOver) {
    using engine::text::Localization;
    // The routine waits over many frames, in which the loader may go away, so self is tested
    // before its members are used. The two flags are shared because the callbacks may outlive this
    // frame.
    engine::Ref<AssetLoader> self(this);
    auto promptDone = std::make_shared<bool>(false);
    auto toFetch = std::make_shared<bool>(false);
    AssetBundleProcessor* p = AssetBundleProcessor::Instance();
    if (!p) co_return;
    auto calc = p->CalculateDownloadSize([promptDone, toFetch](float size) {
        *toFetch = size > 0.0f;
        if (!(size > 0.0f)) {
            *promptDone = true;
            return;
        }
        auto done = [promptDone] { *promptDone = true; };
        const std::string title = Localization::Get("ダウンロードサイズ");
        const bool opened = OpenSizePrompt ? OpenSizePrompt(title, SizeText(size), done)
                                           : OpenSizePromptDefault(title, SizeText(size), done);
        // Without a prompt the download simply goes on.
        if (!opened) *promptDone = true;
    });
    DownloadView view = FindLoadingWindow ? FindLoadingWindow() : DownloadView{};

    // A failed manifest read never fills the request's progress; the way out of this loop is then
    // the scene change that the failure dialog starts.
    while (!calc->IsDone()) {
        if (view.SetLoadingText) view.SetLoadingText(calc->IsCalculate ? Localization::Get("計算中..") : std::string());
        co_await engine::NextFrame{};
        if (GoingToTitle()) co_return;
    }

    // IsCalculate is false when no download is needed, and the routine goes straight on to the
    // tables. Otherwise the size is known, but the pass must wait until the player has closed the
    // prompt.
    if (calc->IsCalculate) {
        while (!*promptDone) co_await engine::NextFrame{};
        // With nothing to fetch the bar stays hidden: the pass only takes bundles from the cache.
        if (view.EnableSlider && *toFetch) view.EnableSlider(true);
        auto pass = p->PrepareAssetBundles();
        while (!pass->IsDone()) {
            if (self) self->DLProgress = pass->progress;
            if (view.SetLoadingPercent) view.SetLoadingPercent(pass->progress * 100.0f);
            co_await engine::NextFrame{};
            // The failure dialog has sent the game back to the title.
            if (GoingToTitle()) co_return;
        }
    }

    if (!self) co_return;
    AssetBundleProcessor::SaveAssetVersion();
    // The pass has emptied the table through ResetNameDic, so it is filled from the new manifest
    // here, before the master data is loaded.
    self->InitNameDic();
    self->DLProgress = 1.0f;
    NewPuzzleStageDatas::ClearCacheFiles();
    auto stored = std::make_shared<bool>(false);
    engine::Routine master = MasterDataFromBundle::LoadMasterDataFromAB([stored](bool ok) { *stored = ok; });
    co_await std::move(master);
    if (!*stored) {
        // Without its tables the island would wait for ever: say so and go back.
        engine::Log::Error("AssetLoader : master data did not load");
        auto toTitle = [] {
            if (SceneSwitch* s = SceneSwitch::Instance()) s->ChangeScene(SceneSwitch::SceneID::Title, nullptr);
        };
        auto closed = std::make_shared<bool>(false);
        const bool opened = AssetErrorDialog::Open(Localization::Get("データエラー"),
                                                   Localization::Get("データの読み込みに失敗しました\nタイトルに戻ります"),
                                                   [closed, toTitle] {
                                                       toTitle();
                                                       *closed = true;
                                                   });
        // The flag covers a dialog that ran its callback and still returned false. onOver is not
        // run on this path; it follows only when the tables have loaded.
        if (!opened && !*closed) toTitle();
        co_return;
    }
    if (onOver) onOver();
}
