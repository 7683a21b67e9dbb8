#include "game/data/assets/LoadABSpriteToImage.h"

#include "engine/render/Sprite.h"
#include "game/data/store/DataManager.h"

LUMORA_REGISTER(LoadABSpriteToImage);

void LoadABSpriteToImage::Awake() {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->UseAssetBundle() || !image) return;
    image->sprite = AssetLoader::Instance()->GetImmediate<engine::Sprite>(assetLoaderType, abSpriteName, true);
}
