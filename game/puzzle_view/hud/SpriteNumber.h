#pragma once
// A number drawn with one sprite per digit (sprite renderers in the world, or UI images),
// counting toward a new value and aligned left, centred or right on its content.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
class Transform;
}  // namespace engine
class NumObject;

class SpriteNumber : public engine::Behaviour {
public:
    enum class Mode : int { Sprite = 0, Image = 1 };
    enum class ViewAlign : int { Right = 0, Center = 1, Left = 2 };

    float NumScale = 1;
    std::string SortingLayerName;
    int SortingOrder = 0;
    Mode RendererMode = Mode::Sprite;
    ViewAlign Align = ViewAlign::Left;
    int maxDigit = 2;
    // Overlap of neighbouring digits as a fraction of their width.
    float numberSpace = 0;
    bool isFillZero = false;
    float AniSpeed = 0.02f;
    std::vector<NumObject*> numImages;
    int currentValue = 0;
    float lastValue = 0;
    std::vector<std::shared_ptr<engine::Sprite>> NumSprite;
    engine::Ref<engine::Transform> content;

    void Awake() override;
    void Update() override;

    void SetValue(int value, bool isAnimation);
    int CurrentValue() const { return currentValue; }
    int ViewValue() const;
    void SetAlign(ViewAlign va);
    // The authoring step: makes maxDigit digit objects under content, laid out left to right.
    void RebuildDigits();

    // Digit k (1 = units) of v, for k up to the length of v's decimal text.
    static int DigitAt(int v, int k);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("NumScale", NumScale);
        v("SortingLayerName", SortingLayerName);
        v("SortingOrder", SortingOrder);
        v("RendererMode", RendererMode);
        v("Align", Align);
        v("maxDigit", maxDigit);
        v("numberSpace", numberSpace);
        v("isFillZero", isFillZero);
        v("AniSpeed", AniSpeed);
        v("NumSprite", NumSprite);
        v("content", content);
    }

private:
    void CollectDigits();
    void Draw();
    void AlignContent();
    float Step() const;
};
