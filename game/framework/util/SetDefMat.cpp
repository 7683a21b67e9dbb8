/*
 * On Awake, switches the image's existing material to SHADER in place, or gives an image without a
 * material a new one.
 */
#include "game/framework/util/SetDefMat.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

LUMORA_REGISTER(SetDefMat);

void SetDefMat::Awake() {
    engine::Image* image = GetComponent<engine::Image>();
    if (!image) return;
    if (image->material) image->material->SetShader(SHADER);
    else image->material = engine::Material::Create(SHADER);
}
