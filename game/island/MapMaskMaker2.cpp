/*
 * Polls the marker on every update, so moving or scaling it needs no notification; without marker
 * or material nothing is written.
 */
#include "game/island/MapMaskMaker2.h"

#include "engine/core/Transform.h"

LUMORA_REGISTER(MapMaskMaker2);

void MapMaskMaker2::Update() {
    engine::GameObject* c = cube.get();
    if (!c || !mat) return;
    const engine::Vector3 p = c->transform()->position();
    mat->SetColor("_Cube", engine::Color(p.x, p.y, p.z, 1));
    mat->SetFloat("_Range", c->transform()->localScale().x);
}
