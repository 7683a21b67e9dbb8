#pragma once
// The one place where windows, scene drivers and the sound service ask for templates,
// sprites, icons and sound clips. The same name works in both asset modes: with bundles
// in use the request goes to the asset loader with a cache kind, otherwise it is served
// from the built-in resources by path. Built-in templates, sprites (missing ones too) and
// sound clips are kept until ClearAll.
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/requests/ObjData.h"
#include "game/framework/boot/Delegates.h"
#include "game/puzzle/PieceColor.h"
#include "game/puzzle/PieceType.h"
#include "game/puzzle/board/IndexMap.h"

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
class Image;
class Prefab;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

class BasePiece2;
class Grid;
class PiecePool;
class PuzzleStageData;
struct GridData;

class ResourcesLoader {
public:
    using Type = AssetLoader::Type;
    using ImageCallback = std::function<void(bool ok, std::shared_ptr<engine::Sprite> sprite)>;

    // The story projects' folder inside the bundles: the story's music, effects and pictures
    // and the puzzle cat's still pictures all lie under it.
    static constexpr const char* ADVProjectsFolder = "tale_projects";
    static std::string ADVResourceFolder();

    static ResourcesLoader* Instance();
    // Empties the caches and drops the instance.
    static void ClearAll();

    std::map<std::string, std::shared_ptr<engine::Prefab>> prefabs;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> audioClips;

    // --- built-in resources only -------------------------------------------------------------

    std::shared_ptr<engine::Sprite> GetSprite(const std::string& path);
    // A new instance of the built-in template under parent, its local position 0.
    engine::GameObject* GetGameObject(const std::string& name, engine::Transform* parent);
    engine::GameObject* GetGameObjectNotSetPos(const std::string& name, engine::Transform* parent);
    engine::GameObject* GetGameObject(const std::string& name, engine::Transform* parent, engine::Vector3 localPosition);
    engine::GameObject* GetGameObject(const std::string& name, engine::Transform* parent, engine::Vector3 localPosition,
                                      engine::Vector3 localScale);
    template <class T>
    T* GetGameObject(const std::string& name, engine::Transform* parent) {
        engine::GameObject* go = GetGameObject(name, parent);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Not cached.
    engine::GameObject* LoadLocalGameObject(const std::string& path, engine::Transform* parent);

    std::shared_ptr<engine::Sprite> GetIconSprite(const ObjData& data);
    std::shared_ptr<engine::Sprite> GetIconSprite(ObjKind kind, int id);
    std::shared_ptr<engine::Sprite> GetCharaIconSprite(int catID);
    std::shared_ptr<engine::Sprite> GetCharaIconSprite(SexType type);
    std::shared_ptr<engine::Sprite> GetCollectionIconSprite(int ID);

    // --- both asset modes --------------------------------------------------------------------

    // Unspecified becomes PuzzleResources while the game is changing to the puzzle scene,
    // MapResources otherwise.
    static Type GetAssetLoaderType(Type at);

    engine::GameObject* LoadGameObjectNotChangePos(const std::string& name, engine::Transform* parent, Type at);
    engine::GameObject* LoadGameObjectNotChangePos(const std::string& resName, const std::string& assetName,
                                                   const std::string& bundleName, engine::Transform* parent, Type at);
    engine::GameObject* LoadGameObject(const std::string& name, engine::Transform* parent, Type at);

    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path, Type at);
    void LoadSprite(engine::Image* image, const std::string& path, Type at);
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& asset, const std::string& bundle, Type at);
    void LoadSprite(engine::Image* image, const std::string& asset, const std::string& bundle, Type at);

    void LoadIconSprite(engine::Image* image, const ObjData& data);
    void LoadIconSprite(engine::SpriteRenderer* spriteRenderer, const ObjData& data);
    void LoadIconSprite(engine::Image* image, ObjKind kind, int id);
    void LoadCharaIconSprite(engine::Image* image, int catID);
    void LoadCharaIconSprite(engine::Image* image, SexType type);
    void LoadCollectionIconSprite(engine::Image* image, int ID);
    void LoadEquipIconSprite(engine::Image* image, int ID);

    // "Sound/BGM/bgm_007" for 7; ids of four digits stay whole.
    static std::string BGMName(int bgm);
    static std::string SEName(int se);
    std::shared_ptr<engine::AudioClip> LoadAudioClip(int bgm, Type at);
    std::shared_ptr<engine::AudioClip> LoadAudioClip(int se, bool isLocalRes, Type at);
    template <class E>
        requires std::is_enum_v<E>
    std::shared_ptr<engine::AudioClip> LoadAudioClip(E bgm, Type at) {
        return LoadAudioClip(static_cast<int>(bgm), at);
    }
    template <class E>
        requires std::is_enum_v<E>
    std::shared_ptr<engine::AudioClip> LoadAudioClip(E se, bool isLocalRes, Type at) {
        return LoadAudioClip(static_cast<int>(se), isLocalRes, at);
    }

    // Pictures from the image server, through the downloaded-image cache; run by the
    // caller. The first form hides the image until its picture is there.
    engine::Routine LoadImageByURL(engine::Image* img, std::string url);
    engine::Routine LoadImageByURL(std::string url, ImageCallback callback);
    // The cache file name of a picture's relative address ("a/b.png" -> "a_b.png"); empty
    // when the address cannot name a file of the cache.
    static std::string ImageFileName(const std::string& url);

    // Run by the puzzle scene when it starts: the piece atlas's sprites and the board
    // templates into the caches.
    engine::Routine InitInPuzzle();
    // The board's templates, in the order InitInPuzzle registers them (name, resource path).
    static const std::vector<std::pair<std::string, std::string>>& PuzzleTemplates();

    // --- the puzzle board (game/puzzle/board/ResourcesLoader_Puzzle.cpp) ----------------------
    // A new piece object of that kind under parent; null for kinds without a template.
    BasePiece2* CreatePiece(PieceType type, engine::Transform* parent, engine::Vector3 localPosition);
    static std::string PieceTemplateName(PieceType type);
    // An instance of a board template by its short name ("Wall", "WarpGrid").
    engine::GameObject* GetPuzzleTemplateObject(const std::string& name, engine::Transform* parent);
    // A new cell at its index, initialised.
    Grid* CreateGrid(engine::Transform* parent, engine::Vector2 index, PiecePool* pool, const GridData& data);
    // Background tiles with their outline for every cell that has one.
    void CreatePuzzleBackground(const PuzzleStageData& data, const IndexMap<Grid*>& grids);
    void CreateGridBackground(Grid* grid, const std::string& templateName, const IndexMap<Grid*>& grids);
    static bool IsHadBackground(const IndexMap<Grid*>& grids, const std::vector<engine::Vector2>& indices);
    std::shared_ptr<engine::Sprite> GetPieceSprite(PieceColor color);
    std::shared_ptr<engine::Sprite> GetCrossBombSprite(PieceColor color);
    std::shared_ptr<engine::Sprite> GetWrappingBombSprite(PieceColor color);

private:
    std::shared_ptr<engine::Prefab> Template(const std::string& name);
    std::shared_ptr<engine::Sprite> BuiltInIcon(const std::string& fileName, const std::string& folder);
    // The bundle route of the icon loaders.
    void LoadBundleIcon(std::function<void(std::shared_ptr<engine::Sprite>)> set, const std::string& fileName,
                        const std::string& folder, bool checkFolder, bool lowerFolder);
    engine::Routine ImageByURL(std::string url, ImageCallback callback);
    std::map<std::string, bool> puzzleAdded_;
};
