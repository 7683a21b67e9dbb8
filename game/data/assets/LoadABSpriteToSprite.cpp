#include "game/data/assets/LoadABSpriteToSprite.h"

#include "engine/render/Sprite.h"
#include "game/data/store/DataManager.h"

LUMORA_REGISTER(LoadABSpriteToSprite);

void LoadABSpriteToSprite::Awake() {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->UseAssetBundle() || !image) return;
    image->sprite = AssetLoader::Instance()->GetImmediate<engine::Sprite>(assetLoaderType, abSpriteName, true);
}
