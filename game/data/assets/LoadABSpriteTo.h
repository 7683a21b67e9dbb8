#pragma once
// On a template's image or sprite renderer: swaps the built-in sprite for its bundle
// version when the object is created, while bundles are in use.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/store/DataManager.h"

#include <string>

template <class Target>
class LoadABSpriteTo : public engine::Behaviour {
public:
    engine::Ref<Target> image;
    std::string abSpriteName;
    AssetLoader::Type assetLoaderType = AssetLoader::Type::MapResources;

    void Awake() override {
        DataManager* dm = DataManager::Instance();
        if (!dm || !dm->UseAssetBundle() || !image) return;
        image->sprite = AssetLoader::Instance()->GetImmediate<engine::Sprite>(assetLoaderType, abSpriteName, true);
    }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("image", image);
        v("abSpriteName", abSpriteName);
        v("assetLoaderType", assetLoaderType);
    }
};
