/*
 * Raises the orthographic size on narrow screens until the reference width fits again.
 */
#include "game/framework/util/CameraSetting.h"

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

LUMORA_REGISTER(CameraSetting);

float CameraSetting::OrthographicSizeFor(float defultSize, int width, int height, float current) {
    if (width <= 0 || height <= 0 || defultSize <= 0) return current;
    float s = defultSize;
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // With size 5, b is 750 / (1334 / 5) = 2.81. A 750x1624 screen gives only 2.31, so the size
    // becomes 2.81 * 1624 / 750 = 6.09.
    float b = static_cast<float>(DEFULT_WIDTH) / (static_cast<float>(DEFULT_HEIGHT) / s);
    if (w / (h / s) < b) return b * h / w;
    return current;
}

void CameraSetting::Init(engine::Camera* camera) {
    if (!camera) return;
    camera->orthographicSize =
        OrthographicSizeFor(DefultSize, engine::Screen::width(), engine::Screen::height(), camera->orthographicSize);
}
