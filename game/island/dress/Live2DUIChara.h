#pragma once
// A character drawn straight into the UI. Kept for its draw pacing only: nothing plays on
// it in this game.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>

class Live2DUIChara : public engine::Behaviour {
public:
    engine::Matrix4x4 live2DCanvasPos{1};
    std::string mocFile;
    std::string defaultMotionFile;
    bool isHide = false;
    float interval = 1.0f / 45.0f;
    float nowTime = 0;

    void Play(const std::string& motionFile, bool isLoop);
    void Hide() { isHide = true; }
    // Adds the frame time; true (and the count restarts) once interval is reached.
    bool IsDraw();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("mocFile", mocFile);
        v("defaultMotionFile", defaultMotionFile);
        v("isHide", isHide);
        v("interval", interval);
    }
};
