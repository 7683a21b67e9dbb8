#pragma once
// The island's map objects as stories see them, through the scene's map-object manager
// while it lives.
#include "engine/core/Object.h"
#include "game/island/IStoryMapObjects.h"

class MapObjManager;

class MapStoryMapObjects : public IStoryMapObjects {
public:
    explicit MapStoryMapObjects(MapObjManager* manager);

    bool IsExist(int mapObjId) const override;
    void CreateMapObj(int mapObjId) override;
    void DeleteMapObj(int mapObjId) override;
    void UnlockNextArea() override;

private:
    engine::Ref<MapObjManager> manager_;
};
