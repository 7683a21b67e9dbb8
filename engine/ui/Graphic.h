#pragma once
// Base of everything the UI draws (Image, RawImage, Text). A graphic draws its rectangle
// with its colour; raycastTarget makes it catch pointer events.
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

#include <memory>

namespace engine {

class Canvas;
class Camera;
struct Vertex2D;

// What the canvas walk hands a graphic to draw with.
struct UIDrawContext {
    const Canvas* root = nullptr;  // the canvas drawn (its root decides the mapping)
    Camera* camera = nullptr;      // world to screen through this camera (null: overlay)
    float alpha = 1;               // canvas groups
    float pixelScale = 1;          // screen pixels per canvas unit (text renders at this size)
    float targetHeight = 0;        // Graphics' y axis points down from here
    // Set while a Shadow/Outline draws its copy.
    bool effectPass = false;
    Color effectColor{0, 0, 0, 0.5f};
    bool useGraphicAlpha = true;
    Vector2 effectOffset{0, 0};  // local units

    // A world point in Graphics' pixels (origin top-left).
    Vector2 ToTarget(Vector3 world) const;
};

class Graphic : public UIBehaviour {
public:
    Graphic();
    unsigned uiFlags() const override { return kGraphic; }

    Color color = Color::white();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // null: "UI/Default"

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

    // The colour a Selectable or a cross fade lays over `color` (like a renderer tint).
    Color tintColor() const { return tint_; }
    void SetTintColor(Color c) { tint_ = c; }
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Whether a screen point (origin bottom-left) hits this graphic as its canvas shows it.
    virtual bool Raycast(Vector2 screen, const Canvas* root) const;
    // Draws with the walk's context. The base draws nothing.
    virtual void Draw(const UIDrawContext& ctx);
    // Size to the picture's own size (Image, RawImage, Text do something).
    virtual void SetNativeSize() {}
    // Kept for code written against other UI toolkits: drawing is immediate, and the
    // layout runs again after a layout change is marked.
    void SetAllDirty() { MarkChanged(); }
    void SetVerticesDirty() {}
    void SetMaterialDirty() {}
    void SetLayoutDirty() { MarkChanged(); }

    // The colour drawn: color x tint x group alpha (x effect colour in an effect pass).
    Color FinalColor(const UIDrawContext& ctx) const;
    // Corners of a local rectangle in Graphics' pixels: TL, TR, BR, BL.
    void LocalRectToTarget(const UIDrawContext& ctx, const Matrix4x4& m, Rect local, Vector2 out[4]) const;
    const Material* drawMaterial() const { return material.get(); }

    // Advances running cross fades (the UI system calls it each frame).
    static void TickFades();

    template <class V>
    void Fields(V& v) {
        UIBehaviour::Fields(v);
        v("color", color);
        v("raycastTarget", raycastTarget);
        v("material", material);
    }

protected:
    void InternalAwake() override;
    // Draws one textured quad of local rect with the context's effect offset.
    void DrawQuad(const UIDrawContext& ctx, const Matrix4x4& m, const Texture* tex, Rect src, Rect local,
                  Color c) const;

private:
    friend struct FadeRunner;
    Color tint_ = Color::white();
};

}  // namespace engine
