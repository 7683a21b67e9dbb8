/*
 * Serves templates, sprites, sound clips and pictures by address from one shared instance that is
 * created on first use. The two-mode loaders ask UseBundles() on each call and then go either to
 * the asset loader or to the built-in resources. Built-in results are kept in the instance's maps,
 * which InitInPuzzle fills ahead for the board and ClearAll drops together with the instance.
 * Bundle sprites for an image arrive through a callback, so the target is held by a Ref and tested
 * again before it is set. Pictures by address are fetched in a routine that waits for the download
 * manager.
 */
#include "game/data/assets/ResourcesLoader.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "game/data/assets/ImageDownloaderManager.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/TitleInitData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/SceneSwitch.h"

#include <cctype>

namespace {

std::unique_ptr<ResourcesLoader>& Holder() {
    static std::unique_ptr<ResourcesLoader> holder;
    static bool hooked = false;
    // The hook is added once, on the first access. It only empties the holder, so the next
    // Instance() call after an engine reset builds a fresh loader with empty caches.
    if (!hooked) {
        hooked = true;
        engine::Engine::AddResetHook([] { holder.reset(); });
    }
    return holder;
}

std::string Lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool UseBundles() {
    DataManager* dm = DataManager::Instance();
    return dm && dm->UseAssetBundle();
}

// The word "Error" counts as a missing name just like an empty one. The test is exact, so "error"
// or "Error1" would pass.
bool Unusable(const std::string& name) { return name.empty() || name == "Error"; }

void LogMistake() { engine::Log::Info("Getting Sprite is misstake!"); }

}  // namespace

std::string ResourcesLoader::ADVResourceFolder() {
    // Ends in a slash, because LoadClip appends the lower-cased resource name directly to it.
    return std::string("assets/") + ADVProjectsFolder + "/map_adv_testpro/resources/map_adv_testpro/";
}

ResourcesLoader* ResourcesLoader::Instance() {
    auto& h = Holder();
    if (!h) h = std::make_unique<ResourcesLoader>();
    return h.get();
}

// Does nothing when no loader exists, so clearing never creates one. Pointers obtained from
// Instance() earlier are dangling afterwards and must be fetched again; sprites, templates and
// clips still held elsewhere by shared_ptr stay alive.
void ResourcesLoader::ClearAll() {
    auto& h = Holder();
    if (!h) return;
    h->prefabs.clear();
    h->sprites.clear();
    h->audioClips.clear();
    h.reset();
}

// --- built-in resources -----------------------------------------------------------------------------

std::shared_ptr<engine::Sprite> ResourcesLoader::GetSprite(const std::string& path) {
    // A path that was missing once stays missing until ClearAll.
    if (auto it = sprites.find(path); it != sprites.end()) return it->second;
    auto sprite = engine::Sprite::Load(path);
    sprites[path] = sprite;
    return sprite;
}

std::shared_ptr<engine::Prefab> ResourcesLoader::Template(const std::string& name) {
    // Unlike GetSprite, a stored null does not count as an answer here: a template that was
    // missing is looked up again on the next request, and the entry is then overwritten.
    if (auto it = prefabs.find(name); it != prefabs.end() && it->second) return it->second;
    auto prefab = engine::Resources::Load<engine::Prefab>(name);
    prefabs[name] = prefab;
    return prefab;
}

engine::GameObject* ResourcesLoader::GetGameObjectNotSetPos(const std::string& name, engine::Transform* parent) {
    auto prefab = Template(name);
    if (!prefab) return nullptr;
    return engine::Instantiate(prefab, parent, false);
}

engine::GameObject* ResourcesLoader::GetGameObject(const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = GetGameObjectNotSetPos(name, parent);
    if (go) go->transform()->SetLocalPosition(engine::Vector3(0.0f));
    return go;
}

engine::GameObject* ResourcesLoader::GetGameObject(const std::string& name, engine::Transform* parent,
                                                   engine::Vector3 localPosition) {
    engine::GameObject* go = GetGameObject(name, parent);
    if (go) go->transform()->SetLocalPosition(localPosition);
    return go;
}

// The overloads build on each other: the position is first set to 0, then to localPosition, and
// the scale comes last. A null from a missing template passes through every step untouched.
engine::GameObject* ResourcesLoader::GetGameObject(const std::string& name, engine::Transform* parent,
                                                   engine::Vector3 localPosition, engine::Vector3 localScale) {
    engine::GameObject* go = GetGameObject(name, parent, localPosition);
    if (go) go->transform()->SetLocalScale(localScale);
    return go;
}

engine::GameObject* ResourcesLoader::LoadLocalGameObject(const std::string& path, engine::Transform* parent) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) return nullptr;
    engine::GameObject* go = engine::Instantiate(prefab, parent, false);
    if (go) go->transform()->SetLocalPosition(engine::Vector3(0.0f));
    return go;
}

// Joins folder and name without an extension: "icons" and "cat_1" ask for "icons/cat_1". An
// unusable part ends the request with null here, whereas the bundle route in LoadBundleIcon logs
// the same message and still asks.
std::shared_ptr<engine::Sprite> ResourcesLoader::BuiltInIcon(const std::string& fileName, const std::string& folder) {
    if (Unusable(fileName) || Unusable(folder)) {
        LogMistake();
        return nullptr;
    }
    return GetSprite(folder + "/" + fileName);
}

std::shared_ptr<engine::Sprite> ResourcesLoader::GetIconSprite(const ObjData& data) {
    return BuiltInIcon(ObjData::GetSpritePath(data), ObjData::GetSpriteBundlePath(data));
}

std::shared_ptr<engine::Sprite> ResourcesLoader::GetIconSprite(ObjKind kind, int id) {
    return BuiltInIcon(ObjData::GetSpritePath(kind, id), ObjData::GetSpriteBundlePath(kind, id));
}

std::shared_ptr<engine::Sprite> ResourcesLoader::GetCharaIconSprite(int catID) {
    return BuiltInIcon(ObjData::GetCharaIconPath(catID), std::string(ObjData::BUNDLE_PATH_CHARA_ICON));
}

std::shared_ptr<engine::Sprite> ResourcesLoader::GetCharaIconSprite(SexType type) {
    return BuiltInIcon(ObjData::GetCharaIconPath(type), std::string(ObjData::BUNDLE_PATH_CHARA_ICON));
}

std::shared_ptr<engine::Sprite> ResourcesLoader::GetCollectionIconSprite(int ID) {
    return BuiltInIcon(ObjData::GetCollectionIconPath(ID), ObjData::GetCollectionBundlePath(ID));
}

// --- both modes --------------------------------------------------------------------------------------

ResourcesLoader::Type ResourcesLoader::GetAssetLoaderType(Type at) {
    if (at != Type::Unspecified) return at;
    // IsExistNoCreate is tested first, so Instance() is reached only when a scene switch already
    // exists. Without one the answer is MapResources.
    const bool toPuzzle =
        SceneSwitch::IsExistNoCreate() && SceneSwitch::Instance()->nextSceneID == SceneSwitch::SceneID::Puzzle;
    return toPuzzle ? Type::PuzzleResources : Type::MapResources;
}

engine::GameObject* ResourcesLoader::LoadGameObjectNotChangePos(const std::string& name, engine::Transform* parent,
                                                                Type at) {
    engine::GameObject* go = nullptr;
    if (UseBundles()) {
        go = AssetLoader::Instance()->GetImmediate<engine::GameObject>(GetAssetLoaderType(at), name, false);
        // The built-in route gives the parent to Instantiate, but the asset loader is not told
        // about it, so the object is attached afterwards. With a null parent it stays where the
        // loader left it.
        if (go && parent) go->transform()->SetParent(parent, true);
    } else {
        go = GetGameObjectNotSetPos(name, parent);
    }
    if (!go) engine::Log::Error("ResourcesLoader LoadGameObjectNotChangePos() error : can't find " + name);
    return go;
}

// The built-in route uses resName alone; assetName and bundleName count only while bundles are in
// use.
engine::GameObject* ResourcesLoader::LoadGameObjectNotChangePos(const std::string& resName,
                                                                const std::string& assetName,
                                                                const std::string& bundleName,
                                                                engine::Transform* parent, Type at) {
    engine::GameObject* go = nullptr;
    if (UseBundles()) {
        go = AssetLoader::Instance()->GetImmediate<engine::GameObject>(GetAssetLoaderType(at), resName, assetName,
                                                                       bundleName, false);
        if (go && parent) go->transform()->SetParent(parent, true);
    } else {
        go = GetGameObjectNotSetPos(resName, parent);
    }
    if (!go) engine::Log::Error("ResourcesLoader LoadGameObjectNotChangePos() error : can't find " + resName);
    return go;
}

engine::GameObject* ResourcesLoader::LoadGameObject(const std::string& name, engine::Transform* parent, Type at) {
    engine::GameObject* go = LoadGameObjectNotChangePos(name, parent, at);
    // Sets the position after either route, so the result starts at the parent's origin in both
    // asset modes. A failure has already been logged by the call above.
    if (go) go->transform()->SetLocalPosition(engine::Vector3(0.0f));
    return go;
}

std::shared_ptr<engine::Sprite> ResourcesLoader::LoadSprite(const std::string& path, Type at) {
    if (UseBundles()) return AssetLoader::Instance()->GetImmediate<engine::Sprite>(GetAssetLoaderType(at), path, true);
    return GetSprite(path);
}

void ResourcesLoader::LoadSprite(engine::Image* image, const std::string& path, Type at) {
    if (!UseBundles()) {
        // The built-in route assigns whatever GetSprite returns, so a missing sprite clears the
        // image. The bundle route below leaves the old picture in place when nothing arrives.
        if (image) image->sprite = GetSprite(path);
        return;
    }
    // Only a log entry: the request is still sent with the unusable path.
    if (Unusable(path)) LogMistake();
    // The answer may come after the image has been destroyed. The callback therefore captures a
    // Ref, which it can test, instead of the raw pointer.
    engine::Ref<engine::Image> target(image);
    AssetLoader::Instance()->GetAsyncCoroutine<engine::Sprite>(
        GetAssetLoaderType(at), Lower(path),
        [target](std::shared_ptr<engine::Sprite> s) {
            if (s && target) target->sprite = std::move(s);
        },
        true);
}

std::shared_ptr<engine::Sprite> ResourcesLoader::LoadSprite(const std::string& asset, const std::string& bundle,
                                                            Type at) {
    if (!UseBundles()) return GetSprite(bundle + "/" + asset);
    // Bundle names are lower case and carry the extension: asset "Cat_1" in bundle "Icons/Chara"
    // becomes file "cat_1.png", folder "icons/chara" and cache name "icons/chara/cat_1.png". The
    // built-in path above keeps the case and has no extension.
    const std::string file = Lower(asset + ".png");
    const std::string folder = Lower(bundle);
    return AssetLoader::Instance()->GetImmediateSec<engine::Sprite>(GetAssetLoaderType(at), folder + "/" + file, file,
                                                                    folder, true);
}

void ResourcesLoader::LoadSprite(engine::Image* image, const std::string& asset, const std::string& bundle, Type at) {
    if (!UseBundles()) {
        if (image) image->sprite = GetSprite(bundle + "/" + asset);
        return;
    }
    const std::string file = Lower(asset + ".png");
    const std::string folder = Lower(bundle);
    engine::Ref<engine::Image> target(image);
    AssetLoader::Instance()->GetAsyncCoroutine<engine::Sprite>(
        GetAssetLoaderType(at), folder + "/" + file, file, folder,
        [target, file](std::shared_ptr<engine::Sprite> s) {
            // The sprite is tested before the target, so a missing picture is logged even when the
            // image is already gone. The image keeps its earlier sprite.
            if (!s) {
                engine::Log::Info("Orvane No Image in: " + file);
                return;
            }
            if (target) target->sprite = std::move(s);
        },
        true);
}

// Shared by the icon loaders: builds the three names the asset loader needs and lets set receive
// the sprite. checkFolder only decides whether an unusable folder is logged; neither check stops
// the request.
void ResourcesLoader::LoadBundleIcon(std::function<void(std::shared_ptr<engine::Sprite>)> set,
                                     const std::string& fileName, const std::string& folder, bool checkFolder,
                                     bool lowerFolder) {
    if (Unusable(fileName)) LogMistake();
    if (checkFolder && Unusable(folder)) LogMistake();
    std::string file = fileName + ".png";
    // Built before file is lower-cased, so the order matters when lowerFolder is false: folder
    // "Set/A" with name "B_1" gives resName "Set/A/B_1.png" but file "b_1.png". With lowerFolder
    // true, resName becomes "set/a/b_1.png".
    std::string resName = folder + "/" + file;
    std::string bundleKey = folder;
    file = Lower(file);
    if (lowerFolder) {
        resName = Lower(resName);
        bundleKey = Lower(bundleKey);
    }
    // Icons go into the MapResources cache whichever scene comes next; GetAssetLoaderType is not
    // consulted.
    AssetLoader::Instance()->GetAsyncCoroutine<engine::Sprite>(Type::MapResources, resName, file, bundleKey,
                                                               std::move(set), true);
}

namespace {

// Sets the target's sprite when both the sprite and the target are still there.
template <class Target>
std::function<void(std::shared_ptr<engine::Sprite>)> SetterFor(Target* target) {
    engine::Ref<Target> ref(target);
    return [ref](std::shared_ptr<engine::Sprite> s) {
        if (s && ref) ref->sprite = std::move(s);
    };
}

}  // namespace

void ResourcesLoader::LoadIconSprite(engine::Image* image, const ObjData& data) {
    if (UseBundles()) {
        LoadBundleIcon(SetterFor(image), ObjData::GetSpritePath(data), ObjData::GetSpriteBundlePath(data), true, true);
        return;
    }
    // Without bundles the sprite is there at once. It is fetched even for a null image, which
    // still fills the sprite cache, and an unusable name leaves the image with a null sprite.
    auto s = GetIconSprite(data);
    if (image) image->sprite = s;
}

void ResourcesLoader::LoadIconSprite(engine::SpriteRenderer* spriteRenderer, const ObjData& data) {
    if (UseBundles()) {
        LoadBundleIcon(SetterFor(spriteRenderer), ObjData::GetSpritePath(data), ObjData::GetSpriteBundlePath(data),
                       true, true);
        return;
    }
    auto s = GetIconSprite(data);
    if (spriteRenderer) spriteRenderer->sprite = s;
}

void ResourcesLoader::LoadIconSprite(engine::Image* image, ObjKind kind, int id) {
    if (UseBundles()) {
        LoadBundleIcon(SetterFor(image), ObjData::GetSpritePath(kind, id), ObjData::GetSpriteBundlePath(kind, id), true,
                       true);
        return;
    }
    auto s = GetIconSprite(kind, id);
    if (image) image->sprite = s;
}

void ResourcesLoader::LoadCharaIconSprite(engine::Image* image, int catID) {
    if (UseBundles()) {
        // The folder is a fixed constant, so its check is switched off; only the file name made
        // from catID is tested.
        LoadBundleIcon(SetterFor(image), ObjData::GetCharaIconPath(catID), std::string(ObjData::BUNDLE_PATH_CHARA_ICON),
                       false, true);
        return;
    }
    auto s = GetCharaIconSprite(catID);
    if (image) image->sprite = s;
}

void ResourcesLoader::LoadCharaIconSprite(engine::Image* image, SexType type) {
    if (UseBundles()) {
        LoadBundleIcon(SetterFor(image), ObjData::GetCharaIconPath(type), std::string(ObjData::BUNDLE_PATH_CHARA_ICON),
                       false, true);
        return;
    }
    auto s = GetCharaIconSprite(type);
    if (image) image->sprite = s;
}

void ResourcesLoader::LoadCollectionIconSprite(engine::Image* image, int ID) {
    if (UseBundles()) {
        // The name table lower-cases the folder itself; the cache keeps the name as made.
        LoadBundleIcon(SetterFor(image), ObjData::GetCollectionIconPath(ID), ObjData::GetCollectionBundlePath(ID), true,
                       false);
        return;
    }
    auto s = GetCollectionIconSprite(ID);
    if (image) image->sprite = s;
}

void ResourcesLoader::LoadEquipIconSprite(engine::Image* image, int ID) {
    const std::string file = ObjData::GetDressedIconPath(ID);
    const std::string folder = ObjData::GetDressedIconBundle(ID);
    // Tested before the route is chosen, so both asset modes log it; that is why the folder check
    // is switched off in the bundle call below. Unlike BuiltInIcon, the built-in route continues
    // with the path.
    if (Unusable(file) || Unusable(folder)) LogMistake();
    if (UseBundles()) {
        LoadBundleIcon(SetterFor(image), file, folder, false, true);
        return;
    }
    auto s = GetSprite(folder + "/" + file);
    if (image) image->sprite = s;
}

// --- sound ------------------------------------------------------------------------------------------

std::string ResourcesLoader::BGMName(int bgm) { return engine::text::Format("Sound/BGM/bgm_{0:D3}", bgm); }

// Pads to at least three digits: 12 gives "Sound/SE/se_012" and 1234 gives "Sound/SE/se_1234".
std::string ResourcesLoader::SEName(int se) { return engine::text::Format("Sound/SE/se_{0:D3}", se); }

namespace {

// Finds a clip by one of three routes: the plain built-in path, the story folder in a bundle, or
// the same folder name among the built-in resources. Only clips that were found are cached, so a
// missing one is searched for and logged again on each request.
std::shared_ptr<engine::AudioClip> LoadClip(ResourcesLoader& rl, const std::string& name, const std::string& folder,
                                            bool isLocalRes, ResourcesLoader::Type at) {
    // The key is the name alone. Once a clip is cached, isLocalRes and at no longer influence the
    // answer.
    if (auto it = rl.audioClips.find(name); it != rl.audioClips.end() && it->second) return it->second;
    std::shared_ptr<engine::AudioClip> clip;
    std::string lookedFor = name;
    if (isLocalRes) {
        clip = engine::Resources::Load<engine::AudioClip>(name);
    } else if (UseBundles()) {
        const std::string root = ResourcesLoader::ADVResourceFolder();
        // For music 7, name is "Sound/BGM/bgm_007": assetPath is the root plus
        // "sound/bgm/bgm_007", asset adds ".ogg", and bundle is the root plus "sound/bgm" and the
        // loader's extension constant.
        const std::string assetPath = root + Lower(name);
        const std::string asset = assetPath + ".ogg";
        const std::string bundle = root + Lower(folder) + AssetLoader::AssetExtensionAndTagFirst;
        lookedFor = asset;
        AssetBundleProcessor* p = AssetBundleProcessor::IsExistNoCreate() ? AssetBundleProcessor::Instance() : nullptr;
        // Asks for the bundle before loading from it. A bundle that is not there, or a processor
        // that does not exist yet, gives null with an information entry, not the error logged
        // further down.
        if (!p || !p->IsAssetBundleExist(bundle)) {
            engine::Log::Info("assetbundle name:" + bundle + " not exists !!!\n");
            return nullptr;
        }
        clip = AssetLoader::Instance()->GetImmediate<engine::AudioClip>(ResourcesLoader::GetAssetLoaderType(at),
                                                                         assetPath, asset, bundle, true);
    } else {
        lookedFor = "map_adv_testpro/" + name;
        clip = engine::Resources::Load<engine::AudioClip>(lookedFor);
    }
    if (!clip) {
        engine::Log::Error("ResourcesLoader.LoadAudioClip(...) error can't find AudioClip :" + lookedFor +
                           ", isLocalRes : " + (isLocalRes ? "True" : "False") + "\n");
        return nullptr;
    }
    // Stored under name, not lookedFor, because the lookup at the top of the function uses name.
    rl.audioClips[name] = clip;
    return clip;
}

}  // namespace

std::shared_ptr<engine::AudioClip> ResourcesLoader::LoadAudioClip(int bgm, Type at) {
    return LoadClip(*this, BGMName(bgm), "Sound/BGM", false, at);
}

// The bool is what separates this overload from the music one: LoadAudioClip(3, at) looks for
// bgm_003, while LoadAudioClip(3, false, at) looks for se_003. Music has no choice of the plain
// built-in path.
std::shared_ptr<engine::AudioClip> ResourcesLoader::LoadAudioClip(int se, bool isLocalRes, Type at) {
    return LoadClip(*this, SEName(se), "Sound/SE", isLocalRes, at);
}

// --- pictures by address ----------------------------------------------------------------------------

std::string ResourcesLoader::ImageFileName(const std::string& url) {
    // Slashes are replaced before the checks, so "../x" is judged as the single name ".._x" and a
    // result never contains a folder separator.
    std::string name = url;
    for (char& c : name)
        if (c == '/') c = '_';
    // The name becomes a file of the cache: nothing that could leave its folder.
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos ||
        !engine::Resources::IsSafeAssetName(name, false, "ResourcesLoader.LoadImageByURL"))
        return {};
    return name;
}

// Reports through callback exactly once on each way out. The callback is called without a null
// test, so it must not be empty; both LoadImageByURL forms pass a lambda of their own for this
// reason.
engine::Routine ResourcesLoader::ImageByURL(std::string url, ImageCallback callback) {
    DataManager* dm = DataManager::Instance();
    std::shared_ptr<TitleInitData> init = dm && dm->IsDataExist<TitleInitData>() ? dm->GetData<TitleInitData>() : nullptr;
    if (!init) {
        engine::Log::Error("No TitleInit Data!");
        callback(false, nullptr);
        co_return;
    }
    // The flattened name serves only the cache. The download address below uses the original url,
    // so "a/b.png" is stored as "a_b.png" but requested as the image root plus "a/b.png".
    const std::string fileName = ImageFileName(url);
    if (fileName.empty()) {
        engine::Log::Error("Miss Getting Image!");
        callback(false, nullptr);
        co_return;
    }
    auto handler =
        ImageDownloader::Manager::Download(fileName, LocalData::NameImageFolder, init->image_path_root + url);
    while (!handler->IsFinish) co_await engine::WaitForSeconds(0.1f);
    // The loop above looks every 0.1 seconds and has no time limit of its own; it ends only when
    // the handler reports IsFinish, for success and failure alike.
    if (handler->IsSucceed) {
        callback(true, handler->SpriteData());
        co_return;
    }
    engine::Log::Error("Miss Getting Image!");
    callback(false, nullptr);
}

engine::Routine ResourcesLoader::LoadImageByURL(engine::Image* img, std::string url) {
    engine::Log::Info("Load Image\nurl:" + url);
    engine::Ref<engine::Image> target(img);
    // Hidden until the picture is there. After a failure the callback returns before
    // SetActive(true), so the image stays hidden.
    if (img) img->gameObject()->SetActive(false);
    engine::Routine fetch = ImageByURL(std::move(url), [target](bool ok, std::shared_ptr<engine::Sprite> sprite) {
        if (!ok || !target) return;
        target->gameObject()->SetActive(true);
        target->sprite = std::move(sprite);
    });
    co_await std::move(fetch);
}

engine::Routine ResourcesLoader::LoadImageByURL(std::string url, ImageCallback callback) {
    engine::Log::Info("Load Image\nurl:" + url);
    engine::Routine fetch = ImageByURL(std::move(url), [callback](bool ok, std::shared_ptr<engine::Sprite> sprite) {
        // The caller's callback may be empty; the test belongs here because ImageByURL calls what
        // it is given unconditionally.
        if (callback) callback(ok, std::move(sprite));
    });
    co_await std::move(fetch);
}

// --- the puzzle's set-up ----------------------------------------------------------------------------

const std::vector<std::pair<std::string, std::string>>& ResourcesLoader::PuzzleTemplates() {
    // The first part is the key in prefabs, the second the path to load. They are kept as pairs
    // because the folder does not follow from the name: "Wall" lies under Obj, the others under
    // Pieces.
    static const std::vector<std::pair<std::string, std::string>> kTemplates = {
        {"Piece2", "Pieces\\Piece2"},
        {"GridBackground", "Pieces\\GridBackground"},
        {"BorderBomb", "Pieces\\BorderBomb"},
        {"ColorBomb", "Pieces\\ColorBomb"},
        {"StripeBomb", "Pieces\\StripeBomb"},
        {"WrappingBomb", "Pieces\\WrappingBomb"},
        {"SpaceNoThrough", "Pieces\\SpaceNoThrough"},
        {"SpaceThrough", "Pieces\\SpaceThrough"},
        {"ChartPiece", "Pieces\\ChartPiece"},
        {"RockPiece", "Pieces\\RockPiece"},
        {"WarpGrid", "Pieces\\WarpGrid"},
        {"ApplePiece", "Pieces\\ApplePiece"},
        {"SmallRock", "Pieces\\SmallRock"},
        {"Wall", "Obj\\Wall"},
        {"KeyPiece", "Pieces\\KeyPiece"},
        {"KeyHoleGrid", "Pieces\\KeyHoleGrid"},
        {"AppleBluePiece", "Pieces\\AppleBluePiece"},
        {"SmallCrossBomb", "Pieces\\SmallCrossBomb"},
        {"HPRecoveryPiece", "Pieces\\HPRecoveryPiece"},
        {"CrossBomb", "Pieces\\CrossBomb"},
        {"GroundPiece", "Pieces\\GroundPiece"},
        {"ParterrePiece", "Pieces\\ParterrePiece"},
        {"BigRockPiece", "Pieces\\BigRockPiece"},
        {"AddScorePiece", "Pieces\\AddScorePiece"},
    };
    return kTemplates;
}

engine::Routine ResourcesLoader::InitInPuzzle() {
    if (auto atlas = engine::Resources::Load<engine::SpriteAtlas>("Images/Pieces/PiecesAtlas"))
        for (const auto& s : atlas->GetSprites()) {
            if (!s) continue;
            // The same key that GetSprite uses for a path, so a later request for
            // "Images/Pieces/<name>" is answered from the atlas. An entry already present is left
            // alone, even one that records a missing sprite.
            const std::string key = "Images/Pieces/" + s->name;
            if (!sprites.count(key)) sprites[key] = s;
        }
    // After the wait this loader may have been destroyed, so only its address is compared with the
    // holder's; no member may be touched before that test.
    ResourcesLoader* self = this;
    co_await engine::WaitForSeconds(0.2f);
    // ClearAll may have dropped this loader in the meantime.
    if (Holder().get() != self) co_return;
    // The board's templates, by their short names.
    for (const auto& [name, path] : PuzzleTemplates()) {
        // Only templates that loaded are marked, so a missing one is tried again at the next
        // puzzle start. The marks go away with the instance, and the routine has to run again
        // after ClearAll.
        if (puzzleAdded_.count(name)) continue;
        if (auto prefab = engine::Resources::Load<engine::Prefab>(path)) {
            // Assigned without looking at the old entry, which replaces a null that Template may
            // have left under the short name.
            prefabs[name] = prefab;
            puzzleAdded_[name] = true;
        }
    }
}
