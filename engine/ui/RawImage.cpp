/*
 * Draws the texture as one tinted quad and can size the rectangle to the shown part.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::Draw(const UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = FinalColor(ctx);
    if (c.a <= 0) return;
    auto tex = mainTexture();
    Rect src;
    if (texture && !(uvRect == Rect(0, 0, 1, 1))) {
        float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
        // Flips y: uvRect y 0 and height 0.25 on a texture 100 high give src y 75.
        src = Rect(uvRect.x * w, (1 - uvRect.y - uvRect.height) * h, uvRect.width * w, uvRect.height * h);
    }
    DrawQuad(ctx, rt->localToWorldMatrix(), tex.get(), src, rt->rect(), c);
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture) return;
    // Anchors must meet first; only then is sizeDelta the whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(texture->width() * uvRect.width, texture->height() * uvRect.height));
}

LUMORA_REGISTER_AS(engine::RawImage, "RawImage");

}  // namespace engine
