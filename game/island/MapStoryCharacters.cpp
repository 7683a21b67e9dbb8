#include "game/island/MapStoryCharacters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/island/CharaManager.h"

namespace {

// The character manager grows its own hide, show and placing operations with the
// characters; until it has them the player-type characters it lists are switched off and
// on and moved here.
template <class M>
void Hide(M& m, int option) {
    if constexpr (requires { m.HideChara(option); }) {
        m.HideChara(option);
    } else {
        if (option == 1) return;  // the cats only: none are listed yet
        for (auto& p : m.Player)
            if (p) p->gameObject()->SetActive(false);
    }
}

template <class M>
void Show(M& m) {
    if constexpr (requires { m.ShowChara(); }) {
        m.ShowChara();
    } else {
        for (auto& p : m.Player)
            if (p) p->gameObject()->SetActive(true);
    }
}

template <class P>
void Place(P& player, engine::Vector3 pos) {
    if constexpr (requires { player.SetPos(pos); }) player.SetPos(pos);
    else player.transform()->SetPosition(pos);
}

}  // namespace

MapStoryCharacters::MapStoryCharacters(CharaManager* manager) : manager_(manager) {}

void MapStoryCharacters::HideChara(int option) {
    if (CharaManager* m = manager_.get()) Hide(*m, option);
}

void MapStoryCharacters::ShowChara() {
    if (CharaManager* m = manager_.get()) Show(*m);
}

void MapStoryCharacters::SetPlayerCharasPos(engine::Vector3 pos) {
    CharaManager* m = manager_.get();
    if (!m) return;
    for (auto& p : m->Player)
        if (PlayerController* player = p.get()) Place(*player, pos);
}
