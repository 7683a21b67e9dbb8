// Scripted input files (--input): "frame 120 tap 375 900" and the like, read and played.
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "FuzzSupport.h"

#include <climits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    engine::ScriptedInput script;
    // Without an error text to fill, a bad line is logged, as a script from the command line is.
    if (!script.LoadText(fuzz::Bytes(data, size), nullptr)) return 0;
    script.SetPauseHandler([](bool) {});
    // The first frames one by one (drags in progress), then everything still due at once.
    for (int frame = 0; frame < 32 && !script.finished(); ++frame) {
        engine::Input::BeginFrame();
        script.Apply(frame, 0.1f);
    }
    for (int i = 0; i < 4 && !script.finished(); ++i) {
        engine::Input::BeginFrame();
        script.Apply(INT_MAX - 4 + i, 10.0f);
    }
    engine::Input::Reset();
    return 0;
}
