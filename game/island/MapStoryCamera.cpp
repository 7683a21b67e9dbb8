/*
 * Forwards story camera moves to the island's controller, which is looked up again on each call
 * because the scene may end first.
 */
#include "game/island/MapStoryCamera.h"

#include "game/island/MapCameraController.h"

MapStoryCamera::MapStoryCamera(MapControl::MapCameraController* controller) : controller_(controller) {}

void MapStoryCamera::ForceMoveTo(engine::Vector3 target, std::function<void()> onArrive) {
    MapControl::MapCameraController* c = controller_.get();
    if (!c) {
        // Runs before ForceMoveTo returns, so callers must be ready for an immediate arrival.
        if (onArrive) onArrive();
        return;
    }
    c->ForceMoveTo(target.x, target.y, target.z, std::move(onArrive));
}

void MapStoryCamera::SetCameraPos(engine::Vector3 target) {
    if (MapControl::MapCameraController* c = controller_.get()) c->SetCameraPos(target.x, target.y, target.z);
}
