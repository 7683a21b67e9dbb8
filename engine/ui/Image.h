#pragma once
// Draws a sprite in its rectangle: stretched, 9-sliced, tiled, or partly filled (bars,
// gauges, radial timers). Without a sprite it draws its colour (fades, blockers); a sprite
// named in a prefab that does not load draws nothing.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;  // shown in place of sprite when set (not saved)
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1;
    float alphaHitTestMinimumThreshold = 0;
    bool useSpriteMesh = false;

    const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    std::shared_ptr<Texture> mainTexture() const override;
    bool hasBorder() const;
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;

    void Draw(const UIDrawContext& ctx) override;
    void SetNativeSize() override;

    float preferredWidth() const override;
    float preferredHeight() const override;
    std::size_t layoutKey() const override;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("sprite", sprite);
        if constexpr (std::is_same_v<V, FieldReader>) {
            auto it = v.object.find("sprite");
            missingSprite_ = it != v.object.end() && it->is_string() && !it->template get<std::string>().empty() && !sprite;
        }
        // "type" names the component in a template, so the image type is "imageType" there.
        v("imageType", type);
        v("preserveAspect", preserveAspect);
        v("fillCenter", fillCenter);
        v("fillMethod", fillMethod);
        v("fillAmount", fillAmount);
        v("fillClockwise", fillClockwise);
        v("fillOrigin", fillOrigin);
        v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
        v("useSpriteMesh", useSpriteMesh);
    }

    // A prefab named a sprite that did not load.
    bool missingSprite() const { return missingSprite_ && !activeSprite(); }

private:
    float PixelsPerUnit(float referencePixelsPerUnit) const;
    void DrawSimple(const UIDrawContext& ctx, const Matrix4x4& m, Rect r, Color c);
    void DrawSliced(const UIDrawContext& ctx, const Matrix4x4& m, Rect r, Color c, float ppu);
    void DrawTiled(const UIDrawContext& ctx, const Matrix4x4& m, Rect r, Color c, float ppu);
    void DrawFilled(const UIDrawContext& ctx, const Matrix4x4& m, Rect r, Color c);
    void DrawRadial(const UIDrawContext& ctx, const Matrix4x4& m, Rect r, Color c, float fill);
    bool missingSprite_ = false;
};

namespace ui {
// The polygon (fractions of the rectangle, fan around the first point) a radial fill
// covers. Exposed for tests.
std::vector<Vector2> RadialFillPolygon(Image::FillMethod method, int origin, bool clockwise, float amount);
}  // namespace ui

}  // namespace engine
