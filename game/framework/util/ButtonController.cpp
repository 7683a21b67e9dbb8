/*
 * Puts one sprite on both images, skipping a reference that yields no image.
 */
#include "game/framework/util/ButtonController.h"

LUMORA_REGISTER(ButtonController);

void ButtonController::SetImage(const std::shared_ptr<engine::Sprite>& image) {
    if (engine::Image* main = myImg_Main.get()) main->sprite = image;
    if (engine::Image* effect = myImg_Effect.get()) effect->sprite = image;
}
