/*
 * Places a graphic's rectangle on the target, works out its drawn colour, hit-tests it and runs
 * cross fades. DrawQuad takes a local rectangle through LocalRectToTarget and ToTarget to pixel
 * corners, then submits them to Graphics. Fades sit in one static list shared by the graphics:
 * starting one queues it, TickFades advances it by writing tint_, and FinalColor picks the tint up
 * at the next draw.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

namespace engine {

// Screen y runs up and target y runs down, so y is mirrored: with targetHeight 600, a point at y
// 100 lands at 500. Without a camera, world x and y already count as screen pixels.
Vector2 UIDrawContext::ToTarget(Vector3 world) const {
    Vector2 s = camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
    return Vector2(s.x, targetHeight - s.y);
}

Graphic::Graphic() = default;

void Graphic::InternalAwake() {
    // Code that adds a graphic to a plain object still gets a rectangle to draw in.
    if (gameObject() && !dynamic_cast<RectTransform*>(gameObject()->transform()))
        gameObject()->ReplaceTransform<RectTransform>();
    UIBehaviour::InternalAwake();
}

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

// The test runs in local space, so it follows the rectangle when it is rotated or scaled. Points
// exactly on an edge count as hits.
bool Graphic::Raycast(Vector2 screen, const Canvas* root) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector2 local;
    if (!ui::ScreenPointToLocalPoint(rt, root, screen, local)) return false;
    Rect r = rt->rect();
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

void Graphic::Draw(const UIDrawContext&) {}

// An effect pass takes its RGB from the effect colour and keeps only the alpha of the graphic.
// With graphic, effect and group alpha all 0.5 the result is 0.125, or 0.25 when useGraphicAlpha
// is false.
Color Graphic::FinalColor(const UIDrawContext& ctx) const {
    Color c = color * tint_;
    if (ctx.effectPass) {
        float a = ctx.effectColor.a * (ctx.useGraphicAlpha ? c.a : 1.0f);
        c = Color(ctx.effectColor.r, ctx.effectColor.g, ctx.effectColor.b, a);
    }
    c.a *= ctx.alpha;
    return c;
}

void Graphic::LocalRectToTarget(const UIDrawContext& ctx, const Matrix4x4& m, Rect local, Vector2 out[4]) const {
    // The offset is added before the matrix, so a shadow turns and scales with its graphic.
    local.x += ctx.effectOffset.x;
    local.y += ctx.effectOffset.y;
    const Vector3 pts[4] = {{local.x, local.yMax(), 0}, {local.xMax(), local.yMax(), 0}, {local.xMax(), local.y, 0},
                            {local.x, local.y, 0}};
    for (int i = 0; i < 4; ++i) out[i] = ctx.ToTarget(Vector3(m * Vector4(pts[i], 1)));
}

void Graphic::DrawQuad(const UIDrawContext& ctx, const Matrix4x4& m, const Texture* tex, Rect src, Rect local,
                       Color c) const {
    if (local.width <= 0 || local.height <= 0 || c.a <= 0) return;
    Vector2 corners[4];
    LocalRectToTarget(ctx, m, local, corners);
    Graphics::DrawTexture(tex, src, corners, c, drawMaterial());
}

// --- cross fades --------------------------------------------------------------

struct FadeRunner {
    struct Fade {
        // Tested before each use, because the graphic may be gone before its fade ends.
        Ref<Graphic> g;
        Color from, to;
        float duration = 0, elapsed = 0;
        bool unscaled = false;
    };
    static std::vector<Fade>& List() {
        static std::vector<Fade> l;
        return l;
    }
    static void Start(Graphic* g, Color to, float duration, bool unscaled) {
        auto& l = List();
        // A graphic has at most one fade. The new one starts from the current tint_, so replacing
        // a running fade causes no jump.
        std::erase_if(l, [&](const Fade& f) { return f.g.get() == g || !f.g; });
        // Applied at once, which also keeps a zero duration out of the division in Tick.
        if (duration <= 0) {
            g->tint_ = to;
            return;
        }
        l.push_back({Ref<Graphic>(g), g->tint_, to, duration, 0, unscaled});
    }
    static void Tick() {
        auto& l = List();
        if (l.empty()) return;
        for (auto& f : l) {
            // Skipped here and erased after the loop, so the vector does not change while it is
            // walked.
            if (!f.g) continue;
            f.elapsed += f.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
            f.g->tint_ = Color::Lerp(f.from, f.to, f.elapsed / f.duration);
        }
        std::erase_if(l, [](const Fade& f) { return !f.g || f.elapsed >= f.duration; });
    }
};

// Channels left out keep the tint they have now. They are still written on each tick, so a
// SetTintColor during the fade is overwritten.
void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    Color to = tint_;
    if (useRGB) {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (useAlpha) to.a = target.a;
    FadeRunner::Start(this, to, duration, ignoreTimeScale);
}

// Replaces a running colour fade too, leaving RGB where that fade had brought it.
void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color to = tint_;
    to.a = alpha;
    FadeRunner::Start(this, to, duration, ignoreTimeScale);
}

void Graphic::TickFades() { FadeRunner::Tick(); }

}  // namespace engine
