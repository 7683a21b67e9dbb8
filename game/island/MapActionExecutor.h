#pragma once
// Carries out one map action a story asked for, then lets the story go on exactly once.
// Made anew for every action with the island's camera, map objects and characters (any
// may be missing: the loading scene has none of them, and there only StopSkip,
// StopMapBGM and TextAlignment do anything; the others go on at once).
#include "engine/math/Math.h"
#include "game/island/ADVParam.h"
#include "game/island/IStoryCamera.h"
#include "game/island/IStoryCharacters.h"
#include "game/island/IStoryMapObjects.h"

#include <memory>
#include <optional>

class MapActionExecutor {
public:
    // Seconds between a map object appearing or going and the story going on.
    static constexpr float OBJ_WAIT = 0.7f;

    std::shared_ptr<IStoryCamera> cameraController;
    std::shared_ptr<IStoryMapObjects> mapObjManager;
    std::shared_ptr<IStoryCharacters> charaManager;
    // The camera position to apply when the story ends; every new executor clears it.
    static inline std::optional<engine::Vector3> TeleportCameraWhenADVOver;

    MapActionExecutor(std::shared_ptr<IStoryCamera> camera, std::shared_ptr<IStoryMapObjects> mapObjs,
                      std::shared_ptr<IStoryCharacters> charas);

    void OnADVCall(const ADVParam& para);

private:
    void ShowPopup(const ADVParam& para, const std::string& title, const std::string& text);
    void CreateOrDelete(const ADVParam& para, bool create);
    void CameraTeleport(const ADVParam& para);
    static void TextAlignment(const ADVParam& para);
};
