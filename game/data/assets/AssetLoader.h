#pragma once
// Loads templates, sprites, sounds and texts by resource name, from bundles or the
// built-in resources.
#include "game/framework/boot/SingletonDontDestroyMonoBehaviour.h"

class AssetLoader : public SingletonDontDestroyMonoBehaviour<AssetLoader> {
public:
    void Init();
    bool isInit = false;
    bool IsLog = true;
};
