#pragma once
// The island's characters as stories see them: hidden and shown around a story and the
// player-type characters set down where a story moves them, through the scene's
// character manager while it lives.
#include "engine/core/Object.h"
#include "game/island/IStoryCharacters.h"

class CharaManager;

class MapStoryCharacters : public IStoryCharacters {
public:
    explicit MapStoryCharacters(CharaManager* manager);

    void HideChara(int option) override;
    void ShowChara() override;
    void SetPlayerCharasPos(engine::Vector3 pos) override;

private:
    engine::Ref<CharaManager> manager_;
};
