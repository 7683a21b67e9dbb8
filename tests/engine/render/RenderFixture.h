#pragma once
// A headless engine with an orthographic main camera where one world unit is 100 screen
// pixels (750 x 1334 screen, camera at the origin looking along +z), plus small helpers
// to make sprites and read captured pixels.
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoSystem.h"
#include "support/HeadlessTest.h"

#include <cmath>
#include <string>

class RenderFixture : public HeadlessTest {
protected:
    engine::Camera* camera = nullptr;

    void SetUp() override {
        HeadlessTest::SetUp();
        auto* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
        camera->orthographicSize = 6.67f;
        camera->backgroundColor = engine::Color::black();
    }

    // A sprite of w x h pixels of one colour (100 pixels per unit, centred pivot).
    static std::shared_ptr<engine::Sprite> SolidSprite(engine::Color c, int w = 100, int h = 100,
                                                       const std::string& name = "solid") {
        auto t = engine::Texture::Create(w, h, c);
        t->name = name;
        auto s = engine::Sprite::Create(t);
        s->name = name;
        return s;
    }

    static engine::SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<engine::Sprite> s,
                                             engine::Vector3 pos, const std::string& layer = "Default", int order = 0) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = std::move(s);
        sr->sortingLayerName = layer;
        sr->sortingOrder = order;
        return sr;
    }

    // Draws one frame in software and keeps it for ReadPixel.
    static void CaptureFrame() {
        engine::VideoSystem::RequestCapture();
        Frames(1);
    }

    // Screen pixel of a world point, with y from the top (capture rows).
    engine::Vector2 PixelOf(engine::Vector3 world) const {
        engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, static_cast<float>(engine::Screen::height()) - s.y};
    }

    engine::Color PixelAt(engine::Vector3 world) const {
        engine::Vector2 p = PixelOf(world);
        return engine::VideoSystem::ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    static bool Near(engine::Color a, engine::Color b, float tol = 0.03f) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
               std::abs(a.a - b.a) <= tol;
    }

    // Labels of this frame's draws, in draw order (only draws that had a label).
    static std::vector<std::string> DrawnLabels() {
        std::vector<std::string> out;
        for (auto& d : engine::Graphics::drawCalls())
            if (!d.label.empty()) out.push_back(d.label);
        return out;
    }
};

inline std::string ColorText(engine::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}
