/*
 * Passes a story's map-object calls on to the scene's MapObjManager, fetched anew from manager_
 * for each call. Once the manager is gone, IsExist answers false and the other calls do nothing.
 */
#include "game/island/MapStoryMapObjects.h"

#include "game/island/MapObjManager.h"

MapStoryMapObjects::MapStoryMapObjects(MapObjManager* manager) : manager_(manager) {}

bool MapStoryMapObjects::IsExist(int mapObjId) const {
    MapObjManager* m = manager_.get();
    return m && m->IsExist(mapObjId);
}

void MapStoryMapObjects::CreateMapObj(int mapObjId) {
    // The object stands where its master row puts it.
    if (MapObjManager* m = manager_.get()) m->CreateMapObj(mapObjId, 0, 0, 0);
}

void MapStoryMapObjects::DeleteMapObj(int mapObjId) {
    if (MapObjManager* m = manager_.get()) m->DeleteMapObj(mapObjId);
}

void MapStoryMapObjects::UnlockNextArea() {
    if (MapObjManager* m = manager_.get()) m->UnlockNextArea();
}
