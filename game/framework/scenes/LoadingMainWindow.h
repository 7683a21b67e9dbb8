#pragma once
// The loading scene's one window: starts the asset download (or, without bundles, waits a
// second), shows its progress as a percentage, a bar, a rotating tip and stepping dots,
// and at the end fades to black and leaves for the island (the stage test in that mode).
//
// Template: the slider's parent object is what EnableSlider shows or hides.
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/WindowBase.h"

#include <string>
#include <vector>

class LoadingMainWindow : public WindowBase {
public:
    // The tips, in order; the last one is kept for the end.
    static const std::vector<std::string> loadingTexts;

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Text> _assetText;

    // Seconds a tip stays, and since the current one was drawn (high: the first request draws).
    float _mix_time = 4;
    float _now_time = 999;
    // Seconds per dot step, and since the last step.
    float _mix_point_time = 0.9f;
    float _now_point_time = 999;
    std::string nowText;
    std::string point;

    // The download progress in percent: "37.50%\n<tip><dots>\n"; the bar at prec / 100.
    void SetLoadingText(float prec);
    // A status line while the size is worked out: "<txt>\nしばらくお待ちください<dots>\n".
    void SetLoadingText(const std::string& txt);
    // Shows or hides the slider's parent object.
    void EnableSlider(bool enable);
    // The current tip; a new one (never the last) once the current one has stayed its time.
    std::string GetLoadingText();
    void OnDLOver();
    void GoToMap();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnOpen(std::shared_ptr<WindowParameter> p) override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("slider", slider);
        v("_text", _text);
        v("_assetText", _assetText);
        v("_mix_time", _mix_time);
        v("_mix_point_time", _mix_point_time);
    }

private:
    engine::Routine WaitAndFinish();
};
