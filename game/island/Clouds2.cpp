/*
 * Turns the camera's orthographic size into the cloud material's alpha, writing to the material
 * only when the value changes.
 */
#include "game/island/Clouds2.h"

#include "engine/core/GameObject.h"

LUMORA_REGISTER(Clouds2);

float Clouds2::AlphaFor(float size, float lo, float hi) {
    if (hi == lo) return size >= lo ? 1.0f : 0.0f;
    // The result is not clamped: with ends 5 and 15, size 10 gives 0.5 but size 20 gives 1.5.
    return (size - lo) / (hi - lo);
}

void Clouds2::Awake() {
    // If Init has already supplied the camera, the layer stays visible.
    if (!_camera) gameObject()->SetActive(false);
}

void Clouds2::Init(engine::Camera* camera) {
    _camera = camera;
    gameObject()->SetActive(true);
}

void Clouds2::Update() {
    engine::Camera* cam = _camera.get();
    if (!cam) return;
    const float a = AlphaFor(cam->orthographicSize, minF, maxF);
    if (a == last) return;
    last = a;
    if (mat) mat->SetFloat("_Aphla", a);
}
