/*
 * Makes the veil from a small white texture tinted black, so Alpha alone sets how strongly the
 * board is darkened: at 0.6, 40 % of its brightness remains.
 */
#include "game/puzzle_view/skills/PuzzleBackFade.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {
// Gone with its scene.
engine::Ref<engine::GameObject> g_fade;
}  // namespace

engine::GameObject* PuzzleBackFade::Get() {
    // An existing veil is returned as its last user left it, shown or hidden; callers switch it
    // themselves.
    if (engine::GameObject* found = g_fade.get()) return found;
    engine::GameObject* go = engine::GameObject::Create("PuzzleBackFade");
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    auto tex = engine::Texture::Create(4, 4, engine::Color::white());
    tex->name = "PuzzleBackFade";
    sr->sprite = engine::Sprite::Create(tex);
    sr->color = engine::Color(0, 0, 0, Alpha);
    sr->sortingLayerName = "Piece";
    sr->sortingOrder = SortingOrder;
    // Far larger than any screen the board camera shows.
    go->transform()->SetLocalScale(engine::Vector3(500, 500, 1));
    go->SetActive(false);
    g_fade = go;
    return go;
}
