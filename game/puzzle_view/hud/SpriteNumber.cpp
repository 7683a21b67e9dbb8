/*
 * Shows a whole number through a row of digit objects found under the content transform. SetValue
 * stores the target, Update moves the shown value toward it, and Draw writes the rounded value
 * into the digits and shifts the content to keep the alignment. Awake has to collect the digits
 * first, since Draw works on that list.
 */
#include "game/puzzle_view/hud/SpriteNumber.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/puzzle_view/hud/NumObject.h"
#include "game/puzzle_view/hud/UINumObject.h"

#include <algorithm>
#include <cmath>
#include <string>

LUMORA_REGISTER(SpriteNumber);

// Cuts v to its lowest k digits and takes the top one: for 507 and k = 3, 507 % 1000 * 10 / 1000 =
// 5. Ten digits make p exceed an int, hence long long.
int SpriteNumber::DigitAt(int v, int k) {
    long long p = 1;
    for (int i = 0; i < k; ++i) p *= 10;
    return static_cast<int>((static_cast<long long>(v) % p) * 10 / p);
}

void SpriteNumber::Awake() {
    if (!content)
        if (engine::Transform* c = transform()->Find("content")) content = c;
    CollectDigits();
    for (NumObject* n : numImages) n->Init(NumSprite, NumScale);
    Draw();
}

void SpriteNumber::CollectDigits() {
    numImages.clear();
    if (!content) return;
    for (NumObject* n : content->gameObject()->GetComponentsInChildren<NumObject>(true))
        if (n->gameObject() != gameObject()) numImages.push_back(n);
}

void SpriteNumber::SetValue(int value, bool isAnimation) {
    currentValue = value;
    if (!isAnimation) {
        lastValue = static_cast<float>(value);
        Draw();
    }
}

int SpriteNumber::ViewValue() const { return static_cast<int>(std::lround(lastValue)); }

void SpriteNumber::Update() {
    const float target = static_cast<float>(currentValue);
    // Exact float equality works here because the last step below assigns the target itself.
    if (lastValue == target) return;
    // Covers the fraction AniSpeed of the remaining gap per update: from 0 toward 100 at 0.02 it
    // gives 2, then 3.96.
    const float next = engine::math::Lerp(lastValue, target, AniSpeed);
    // A falling value jumps at once; a rising one eases in and snaps the last bit.
    lastValue = next + 0.6f > target ? target : next;
    Draw();
}

void SpriteNumber::Draw() {
    const int v = ViewValue();
    const int length = static_cast<int>(std::to_string(v).size());
    const int n = static_cast<int>(numImages.size());
    // With four objects and the value 57, the first two are hidden or show 0, then come 5 and 7.
    for (int i = 0; i < n; ++i) {
        const int k = n - i;  // the last object shows the units
        NumObject* obj = numImages[i];
        if (k <= length) obj->SetValue(DigitAt(v, k));
        else if (isFillZero) obj->SetValue(0);
        else obj->SetEnable(false);
    }
    AlignContent();
}

float SpriteNumber::Step() const { return engine::math::Clamp01(1 - numberSpace); }

void SpriteNumber::SetAlign(ViewAlign va) {
    Align = va;
    AlignContent();
}

// Hidden leading digits still count in the row's width, so the shift makes up for them. Four
// digits of step width 10 with two shown give sum 40 and shown 20: x is -40 for Right, -30 for
// Center and -20 for Left.
void SpriteNumber::AlignContent() {
    if (!content) return;
    const float s = Step();
    float sum = 0, shown = 0;
    for (NumObject* n : numImages) {
        sum += s * n->width();
        if (isFillZero || n->enable) shown += s * n->width();
    }
    if (shown <= 0) return;
    float x = 0;
    switch (Align) {
        case ViewAlign::Right: x = -sum; break;
        case ViewAlign::Center: x = -(sum - shown / 2); break;
        case ViewAlign::Left: x = -(sum - shown); break;
    }
    content->SetLocalPosition(engine::Vector3(x, 0, 0));
}

void SpriteNumber::RebuildDigits() {
    if (!content) return;
    maxDigit = std::min(maxDigit, 15);
    for (engine::Transform* child : content->children()) engine::Object::DestroyImmediate(child->gameObject());
    // The list holds raw pointers, which must not outlive the digits just destroyed.
    numImages.clear();
    const float s = Step();
    float x = 0, prevHalf = 0;
    for (int i = 0; i < maxDigit; ++i) {
        engine::GameObject* go = engine::GameObject::Create(std::to_string(i));
        if (RendererMode == Mode::Image) go->ReplaceTransform<engine::RectTransform>();
        go->transform()->SetParent(content.get(), false);
        NumObject* n = RendererMode == Mode::Image ? static_cast<NumObject*>(go->AddComponent<UINumObject>())
                                                   : go->AddComponent<NumObject>();
        n->Init(NumSprite, NumScale);
        if (!NumSprite.empty()) n->SetSprite(NumSprite[0]);
        n->SetLayer(SortingLayerName, SortingOrder);
        n->transform()->SetLocalPosition(engine::Vector3(0));
        n->SetEnable(true);
        const float half = n->halfWidth();
        // The digit's centre: with s and NumScale at 1 and half widths of 5, x runs 5, 15, 25.
        x = i == 0 ? s * NumScale * half : x + s * NumScale * (half + prevHalf);
        prevHalf = half;
        const engine::Vector3 p = n->transform()->localPosition();
        n->transform()->SetLocalPosition(engine::Vector3(x, p.y, p.z));
        numImages.push_back(n);
    }
    AlignContent();
}
