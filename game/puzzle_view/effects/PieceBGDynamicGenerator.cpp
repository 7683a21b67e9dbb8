/*
 * Copies a background template next to the board's own background, under the same parent, so that
 * taking over its local scale gives both the same size. Without a template or a board background
 * the result is null, which callers must expect.
 */
#include "game/puzzle_view/effects/PieceBGDynamicGenerator.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

LUMORA_REGISTER(PieceBGDynamicGenerator);

engine::GameObject* PieceBGDynamicGenerator::CreateGameObject(engine::Vector3 localPos, engine::GameObject* templ) {
    engine::GameObject* bg = pieceBG.get();
    if (!templ || !bg) return nullptr;
    engine::GameObject* copy = engine::Instantiate(templ, bg->transform()->parent(), false);
    if (!copy) return nullptr;
    copy->transform()->SetLocalScale(bg->transform()->localScale());
    copy->transform()->SetLocalPosition(localPos);
    return copy;
}
