#pragma once
// A headless engine with helpers to build canvases and widgets in code, and a scripted
// input player fed at the start of every frame (coordinates in the 750x1334 reference
// frame, origin top-left, as in input scripts).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoSystem.h"
#include "engine/ui/UI.h"
#include "support/HeadlessTest.h"

#include <cmath>
#include <string>

class UIFixture : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        inputSystem_ = engine::Engine::AddSystem(
            engine::FramePhase::Input,
            [this] { script_.Apply(engine::Time::frameCount(), engine::Time::unscaledDeltaTime()); }, -100);
    }
    void TearDown() override {
        engine::Engine::RemoveSystem(inputSystem_);
        engine::Graphics::SetRecording(false);
        HeadlessTest::TearDown();
    }

    // Plays script lines from the next frame on ("tap 375 667", "drag 375 900 375 500 0.5").
    void Play(const std::string& command) {
        std::string error;
        ASSERT_TRUE(script_.LoadText("frame " + std::to_string(engine::Time::frameCount()) + " " + command, &error))
            << error;
    }

    static engine::GameObject* NewUI(const std::string& name, engine::Transform* parent) {
        auto* go = engine::GameObject::Create(name);
        go->ReplaceTransform<engine::RectTransform>();
        if (parent) go->transform()->SetParent(parent, false);
        return go;
    }
    static engine::RectTransform* Rect(engine::GameObject* go) {
        return dynamic_cast<engine::RectTransform*>(go->transform());
    }

    // A screen-space overlay canvas with a scaler (reference 750x1334) and a raycaster.
    static engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true) {
        auto* go = NewUI(name, nullptr);
        auto* c = go->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        go->AddComponent<engine::CanvasScaler>();
        if (raycaster) go->AddComponent<engine::GraphicRaycaster>();
        return c;
    }

    // An image centred at `center` (reference units from the canvas centre) of `size`.
    static engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 center,
                                    engine::Vector2 size, engine::Color color = engine::Color::white()) {
        auto* go = NewUI(name, parent);
        auto* rt = Rect(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        auto* img = go->AddComponent<engine::Image>();
        img->color = color;
        return img;
    }

    // Stretches go over its parent.
    static void Stretch(engine::GameObject* go) {
        auto* rt = Rect(go);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
    }

    static engine::EventSystem* MakeEventSystem() {
        return engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // Reference-frame point (origin top-left) to screen pixels (origin bottom-left).
    static engine::Vector2 Screen(float x, float y) { return engine::ScriptedInput::ToScreen({x, y}); }

    // Draws one frame in software; pixels are read with y from the top.
    static void CaptureFrame() {
        engine::VideoSystem::RequestCapture();
        Frames(1);
    }
    static engine::Color Pixel(int x, int y) { return engine::VideoSystem::ReadPixel(x, y); }
    static bool Near(engine::Color a, engine::Color b, float tol = 0.04f) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }

    engine::ScriptedInput script_;

private:
    int inputSystem_ = 0;
};

inline std::string ColorText(engine::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}
