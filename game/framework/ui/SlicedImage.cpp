/*
 * Switches the Image on the same object to sliced drawing on Awake, and does nothing without one.
 */
#include "game/framework/ui/SlicedImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

LUMORA_REGISTER(SlicedImage);

void SlicedImage::Awake() {
    if (auto* image = GetComponent<engine::Image>()) image->type = engine::Image::Type::Sliced;
}
