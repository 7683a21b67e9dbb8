#pragma once
// On a UI image of a template: swaps the built-in sprite for its bundle version when the
// image is created, while bundles are in use.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/data/assets/AssetLoader.h"

#include <string>

class LoadABSpriteToImage : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    std::string abSpriteName;
    AssetLoader::Type assetLoaderType = AssetLoader::Type::MapResources;

    void Awake() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("image", image);
        v("abSpriteName", abSpriteName);
        v("assetLoaderType", assetLoaderType);
    }
};
