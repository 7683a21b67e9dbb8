#pragma once
// Keeps the reference width of the 750x1334 layout visible on screens narrower than it.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class CameraSetting : public engine::Behaviour {
public:
    static constexpr int DEFULT_WIDTH = 750;
    static constexpr int DEFULT_HEIGHT = 1334;
    float DefultSize = 5;

    // With the current screen size.
    void Init(engine::Camera* camera);
    // The orthographic size for a screen of width x height; the camera's own size when
    // the screen is 750:1334 or wider.
    static float OrthographicSizeFor(float defultSize, int width, int height, float current);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("DefultSize", DefultSize);
    }
};
