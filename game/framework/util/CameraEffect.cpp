/*
 * Draws the camera's image over the target through the effect material, with white as colour.
 */
#include "game/framework/util/CameraEffect.h"

#include "engine/render/Graphics.h"

LUMORA_REGISTER(CameraEffect);

void CameraEffect::OnRenderImage(const engine::Texture* source, engine::Rect dst) {
    engine::Graphics::DrawTexture(source, engine::Rect{}, dst, engine::Color::white(), effectMaterial.get());
}
