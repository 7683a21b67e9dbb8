#pragma once
// A headless engine with a scene's UI manager loaded from its scene template, a test
// window class that records the calls it receives, and helpers to step until something
// happens.
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFixture.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/WindowAniEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Records every hook in the order it runs.
class RecorderWindow : public WindowBase {
public:
    // Where new windows record (set before they open: OnOpenBeforeAni runs inside Open).
    static inline std::vector<std::string>* nextLog = nullptr;
    std::vector<std::string>* log = nullptr;
    bool waitForData = false;

    void Awake() override { log = nextLog; }
    bool activeAtOnOpen = false;

    void Note(const std::string& s) {
        // An inactive window has not woken yet when its first hooks run.
        if (std::vector<std::string>* to = log ? log : nextLog) to->push_back(s);
    }
    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override {
        Note("OnOpenBeforeAni");
        WindowBase::OnOpenBeforeAni(p);
        if (waitForData) isWaitingData = true;
    }
    void OnOpen(std::shared_ptr<WindowParameter>) override {
        activeAtOnOpen = gameObject()->activeSelf();
        Note("OnOpen");
    }
    void OnCloseBeforeAni() override { Note("OnCloseBeforeAni"); }
    void OnCloseAniEnd() override {
        Note("OnCloseAniEnd");
        WindowBase::OnCloseAniEnd();
    }
    void OnClose(std::shared_ptr<WindowParameter>) override { Note("OnClose"); }
    void OnClickBackButton() override { Note("OnClickBackButton"); }
    void OnClickBackButtonCantUse() override { Note("OnClickBackButtonCantUse"); }

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("waitForData", waitForData);
    }
};

class WindowFixture : public UIFixture {
protected:
    // The scene's template, instantiated; its manager initialises itself.
    BaseUIManager* LoadScene(const std::string& name) {
        auto prefab = engine::Resources::Load<engine::Prefab>("Scenes/" + name);
        EXPECT_NE(prefab, nullptr) << name;
        if (!prefab) return nullptr;
        sceneRoot = engine::Instantiate(*prefab);
        manager = sceneRoot->GetComponentInChildren<BaseUIManager>();
        return manager;
    }

    // A test window template: "content" with the shared popup animator and its relay.
    static std::shared_ptr<engine::Prefab> RecorderTemplate(const std::string& name, const engine::Json& settings,
                                                           bool rootActive = true) {
        engine::Json comp = {{"type", "RecorderWindow"}};
        for (auto& [k, v] : settings.items()) comp[k] = v;
        engine::Json j = {
            {"name", name},
            {"active", rootActive},
            {"components", {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}, comp}},
            {"children",
             {{{"name", "content"},
               {"components",
                {{{"type", "RectTransform"}, {"sizeDelta", {400, 300}}},
                 {{"type", "Image"}, {"color", "#FFFFFF"}},
                 {{"type", "CanvasGroup"}},
                 {{"type", "Animator"}, {"controller", "Anim/PopupWindow"}},
                 {{"type", "WindowAniEvent"}}}}}}}};
        return engine::Prefab::FromJson(j, "UI/" + name);
    }

    // The StageTest scene carries a plain BaseUIManager, whose Init may run again after
    // test templates were added.
    BaseUIManager* LoadWithTemplates(std::vector<std::shared_ptr<engine::Prefab>> templates) {
        BaseUIManager* m = LoadScene("StageTest");
        for (auto& t : templates) m->windowTemplates.push_back(t);
        m->Init();
        return m;
    }

    RecorderWindow* OpenRecorder(std::shared_ptr<WindowParameter> p = nullptr, bool multiple = false) {
        auto* w = dynamic_cast<RecorderWindow*>(manager->Open("RecorderWindow", std::move(p)));
        (void)multiple;
        return w;
    }

    // Steps until pred holds (at most max frames); true when it did.
    static bool FramesUntil(const std::function<bool()>& pred, int max = 60) {
        for (int i = 0; i < max; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }

    // Index of the first draw item whose graphic sits on an object named name (or under
    // the object `under`), -1 when none.
    static int DrawIndex(const std::function<bool(engine::GameObject*)>& match) {
        const auto& items = engine::UISystem::Collect();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].graphic && match(items[i].graphic->gameObject())) return static_cast<int>(i);
        return -1;
    }
    static int LastDrawIndex(const std::function<bool(engine::GameObject*)>& match) {
        const auto& items = engine::UISystem::Collect();
        for (size_t i = items.size(); i-- > 0;)
            if (items[i].graphic && match(items[i].graphic->gameObject())) return static_cast<int>(i);
        return -1;
    }

    engine::GameObject* sceneRoot = nullptr;
    BaseUIManager* manager = nullptr;
};
