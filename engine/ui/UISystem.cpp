/*
 * Flattens the active canvases into one back-to-front list of graphics, which drawing reads
 * forwards and hit testing reads backwards. Collect sorts the canvases and walks each hierarchy,
 * carrying group, raycaster and clip state down to the children. The list, the effects and the
 * target height are shared by the whole file and rebuilt on each Collect, so a list obtained
 * earlier changes under its holder at the next call. EnsureInstalled hooks input, fades, layout
 * and drawing into the frame.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TextInput.h"

#include <algorithm>

namespace engine {

namespace {

// Item effect ranges are indices into g_effects, so both lists are cleared and filled together.
std::vector<UIDrawItem> g_items;
std::vector<Shadow*> g_effects;

// State inherited from parent to child. Walk takes it by value, so what one object changes reaches
// its descendants but not its siblings.
struct WalkState {
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    bool raycaster = false;
    bool hasClip = false;
    Rect clip;
};

struct Entry {
    Canvas* canvas;
    Canvas* root;
    Camera* camera;
    float pixelScale;
    int rank;
};

// Draw rank of the root's mode, lower drawn first; also hands back the event camera. A
// screen-space camera canvas without a camera ranks 2, like an overlay.
int ModeRank(Canvas* root, Camera*& camera) {
    camera = root->eventCamera();
    switch (root->renderMode) {
        case RenderMode::WorldSpace: return 0;
        case RenderMode::ScreenSpaceCamera: return camera ? 1 : 2;
        case RenderMode::ScreenSpaceOverlay: return 2;
    }
    return 2;
}

// Rectangles that do not overlap give zero size instead of a negative one: x spans 0..10 and
// 20..30 give x 20, width 0. The culling in Walk relies on this.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Screen bounding box (Graphics pixels) of a local rectangle of rt.
Rect TargetBounds(RectTransform* rt, Rect local, Camera* camera, float targetHeight) {
    // All four corners are projected because a rotated rectangle can have its extremes at any of
    // them. The result is the enclosing upright box, so a rotated mask clips to that box and not
    // to its slanted edges.
    UIDrawContext ctx;
    ctx.camera = camera;
    ctx.targetHeight = targetHeight;
    Matrix4x4 m = rt->localToWorldMatrix();
    const Vector3 pts[4] = {{local.x, local.y, 0}, {local.x, local.yMax(), 0}, {local.xMax(), local.yMax(), 0},
                            {local.xMax(), local.y, 0}};
    Vector2 lo(1e30f), hi(-1e30f);
    for (auto& p : pts) {
        Vector2 s = ctx.ToTarget(Vector3(m * Vector4(p, 1)));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// Set by Collect before any Walk; RaycastAll and Draw read it after their own Collect, so list and
// height belong together.
float g_targetHeight = 0;

// Adds the object's graphic to g_items, then recurses into its children. The components are
// gathered first, since a group or mask may come after the graphic in the component list.
void Walk(Transform* t, WalkState st, const Entry& e, bool isEntry) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->IsPendingDestroy()) return;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    int effectBegin = static_cast<int>(g_effects.size());
    for (auto& c : go->components()) {
        auto* ui = dynamic_cast<UIBehaviour*>(c.get());
        if (!ui || !ui->enabled()) continue;
        unsigned f = ui->uiFlags();
        if (f == 0) continue;
        // isEntry exempts the canvas this walk started from; without it, a nested canvas with its
        // own sorting would return here and never be drawn.
        if ((f & UIBehaviour::kCanvas) && !isEntry) {
            if (static_cast<Canvas*>(ui)->overrideSorting) {
                // Drops effects already gathered from this object, as its own entry collects them
                // again.
                g_effects.resize(static_cast<size_t>(effectBegin));
                return;  // drawn in its own place
            }
        }
        if (f & UIBehaviour::kCanvasGroup) {
            auto* g = static_cast<CanvasGroup*>(ui);
            // A group multiplies into what it inherits: alpha 0.5 under 0.5 gives 0.25. One that
            // ignores its parents starts over with its own values, here 0.5.
            if (g->ignoreParentGroups) {
                st.alpha = g->alpha;
                st.interactable = g->interactable;
                st.blocks = g->blocksRaycasts;
            } else {
                st.alpha *= g->alpha;
                st.interactable = st.interactable && g->interactable;
                st.blocks = st.blocks && g->blocksRaycasts;
            }
        }
        if (f & UIBehaviour::kRaycaster) st.raycaster = true;
        // The first enabled graphic on an object wins; further ones are not drawn.
        if ((f & UIBehaviour::kGraphic) && !graphic) graphic = static_cast<Graphic*>(ui);
        if (f & UIBehaviour::kMask) mask = static_cast<Mask*>(ui);
        if (f & UIBehaviour::kRectMask) rectMask = static_cast<RectMask2D*>(ui);
        // The cast is unchecked, so only Shadow and classes derived from it may set kMeshEffect.
        if (f & UIBehaviour::kMeshEffect) g_effects.push_back(static_cast<Shadow*>(ui));
    }
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (graphic && rt) {
        UIDrawItem item;
        item.graphic = graphic;
        item.canvas = e.canvas;
        item.root = e.root;
        item.camera = e.camera;
        item.pixelScale = e.pixelScale;
        item.alpha = st.alpha;
        // A hidden mask graphic stays in the list, so it can still be hit although Draw skips it.
        item.visible = !mask || mask->showMaskGraphic;
        item.raycastable = graphic->raycastTarget && st.blocks && st.raycaster;
        item.interactable = st.interactable;
        item.hasClip = st.hasClip;
        // This is the clip from above. The object's own mask is added further down and applies to
        // its children only.
        item.clip = st.clip;
        item.effectBegin = effectBegin;
        item.effectEnd = static_cast<int>(g_effects.size());
        bool culled = false;
        if (st.hasClip) {
            Rect b = TargetBounds(rt, rt->rect(), e.camera, g_targetHeight);
            culled = Intersect(b, st.clip).width <= 0 || Intersect(b, st.clip).height <= 0;
        }
        if (!culled) {
            // Depth is the index in the whole list, so it keeps rising across canvases.
            item.depth = static_cast<int>(g_items.size());
            g_items.push_back(item);
        }
    } else {
        // Without an item nothing refers to these effects, so they are taken off again.
        g_effects.resize(static_cast<size_t>(effectBegin));
    }
    if (rt && (mask || rectMask)) {
        Rect local = rt->rect();
        if (rectMask && !mask) {
            // Padding x and y move the lower edges inwards, z and w the upper ones: width 100 with
            // x 10 and z 20 starts 10 further in and is 70 wide.
            Vector4 p = rectMask->padding;
            local = Rect(local.x + p.x, local.y + p.y, local.width - p.x - p.z, local.height - p.y - p.w);
        }
        Rect b = TargetBounds(rt, local, e.camera, g_targetHeight);
        // Nested masks narrow the clip, so one rectangle per item is enough for drawing and hit
        // testing.
        st.clip = st.hasClip ? Intersect(st.clip, b) : b;
        st.hasClip = true;
    }
    for (Transform* child : t->children()) Walk(child, st, e, false);
}

}  // namespace

const std::vector<Shadow*>& UISystem::effects() { return g_effects; }

const std::vector<UIDrawItem>& UISystem::Collect() {
    g_items.clear();
    g_effects.clear();
    g_targetHeight = Graphics::targetHeight() > 0 ? static_cast<float>(Graphics::targetHeight())
                                                  : static_cast<float>(Screen::height());
    std::vector<Entry> entries;
    for (Canvas* c : Canvas::allCanvases()) {
        if (!c->isActiveAndEnabled()) continue;
        Canvas* parent = c->parentCanvas();
        // A nested canvas without its own sorting is reached by the walk of its parent canvas; an
        // entry here would draw it twice.
        if (parent && !c->overrideSorting) continue;
        Entry e;
        e.canvas = c;
        e.root = c->rootCanvas();
        e.rank = ModeRank(e.root, e.camera);
        e.pixelScale = 1;
        if (RectTransform* rrt = e.root->rectTransform()) {
            UIDrawContext ctx;
            ctx.camera = e.camera;
            ctx.targetHeight = g_targetHeight;
            Matrix4x4 m = rrt->localToWorldMatrix();
            // Measures how many target pixels one canvas unit along x covers: if (0,0) and (1,0)
            // land 2 pixels apart, the scale is 2. A collapsed canvas falls back to 1.
            Vector2 a = ctx.ToTarget(Vector3(m * Vector4(0, 0, 0, 1)));
            Vector2 b = ctx.ToTarget(Vector3(m * Vector4(1, 0, 0, 1)));
            float s = glm::length(b - a);
            e.pixelScale = s > 1e-4f ? s : 1;
        }
        entries.push_back(e);
    }
    // Compares rank, then render order, then plane distance for camera canvases, and last the
    // enable serial, so that among equals the lower serial is drawn first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        int oa = a.canvas->renderOrder(), ob = b.canvas->renderOrder();
        if (oa != ob) return oa < ob;
        if (a.rank == 1 && a.root->planeDistance != b.root->planeDistance)
            return a.root->planeDistance > b.root->planeDistance;  // farther first
        return a.canvas->enableSerial_ < b.canvas->enableSerial_;
    });
    for (const Entry& e : entries) {
        // Each entry starts without a clip, so masks above a separately sorted nested canvas do
        // not cut it.
        WalkState st;
        // A canvas whose parent canvas carries the raycaster is hit through it.
        for (Canvas* c = e.canvas; c && !st.raycaster; c = c->parentCanvas())
            for (auto& comp : c->gameObject()->components())
                if (auto* ui = dynamic_cast<UIBehaviour*>(comp.get());
                    ui && ui->enabled() && (ui->uiFlags() & UIBehaviour::kRaycaster))
                    st.raycaster = true;
        // Groups above a nested canvas still apply to it.
        if (e.canvas != e.root) {
            // The lookup gets the parent object because Walk applies a group on the canvas's own
            // object itself.
            GroupState gs = GroupState::Of(e.canvas->gameObject()->transform()->parent()
                                               ? e.canvas->gameObject()->transform()->parent()->gameObject()
                                               : nullptr);
            st.alpha = gs.alpha;
            st.interactable = gs.interactable;
            st.blocks = gs.blocksRaycasts;
        }
        Walk(e.canvas->gameObject()->transform(), st, e, true);
    }
    return g_items;
}

// Returns every hit, not just the front one. It collects anew, which overwrites a list the caller
// still holds from Collect.
std::vector<RaycastResult> UISystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> out;
    const auto& items = Collect();
    float th = g_targetHeight;
    // Clip rectangles count y from the top and the pointer from the bottom: at height 1080, y 100
    // becomes 980. The graphic's own test below still gets the unflipped point.
    Vector2 target(screen.x, th - screen.y);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const UIDrawItem& item = *it;
        if (!item.raycastable) continue;
        if (item.hasClip && !(target.x >= item.clip.x && target.x <= item.clip.xMax() && target.y >= item.clip.y &&
                              target.y <= item.clip.yMax()))
            continue;
        if (!item.graphic->Raycast(screen, item.root)) continue;
        RaycastResult r;
        r.gameObject = item.graphic->gameObject();
        r.graphic = item.graphic;
        r.canvas = item.canvas;
        r.depth = item.depth;
        r.sortingOrder = item.canvas->renderOrder();
        r.screenPosition = screen;
        r.worldPosition = item.graphic->rectTransform()->position();
        out.push_back(r);
    }
    return out;
}

void UISystem::Draw() {
    const auto& items = Collect();
    bool clipped = false;
    Rect current;
    UIDrawContext ctx;
    ctx.targetHeight = g_targetHeight;
    for (const UIDrawItem& item : items) {
        if (!item.visible) continue;
        // At most one clip is pushed at a time, as each item's rectangle already includes its
        // outer masks. It is swapped only when it differs from the last drawn item's.
        if (item.hasClip != clipped || (item.hasClip && !(item.clip == current))) {
            if (clipped) Graphics::PopClipRect();
            clipped = item.hasClip;
            current = item.clip;
            if (clipped) Graphics::PushClipRect(current);
        }
        ctx.root = item.canvas;
        ctx.camera = item.camera;
        ctx.alpha = item.alpha;
        ctx.pixelScale = item.pixelScale;
        Graphics::SetLabel(item.graphic->gameObject()->name);
        // Effects go first so that they lie beneath the graphic, which is drawn once more for each
        // offset.
        for (int i = item.effectBegin; i < item.effectEnd; ++i) {
            Shadow* s = g_effects[static_cast<size_t>(i)];
            ctx.effectPass = true;
            ctx.effectColor = s->effectColor;
            ctx.useGraphicAlpha = s->useGraphicAlpha;
            for (Vector2 off : s->Offsets()) {
                ctx.effectOffset = off;
                item.graphic->Draw(ctx);
            }
        }
        // The context is reused between items, so the effect state must be reset before the plain
        // pass.
        ctx.effectPass = false;
        ctx.effectOffset = Vector2(0, 0);
        item.graphic->Draw(ctx);
    }
    // Balances the push left open by the last clipped item.
    if (clipped) Graphics::PopClipRect();
    Graphics::SetLabel("");
}

void UISystem::UpdateCanvases() {
    // Canvases are sized first, since the layout works inside their rectangles.
    Canvas::UpdateChangedCanvases();
    LayoutRebuilder::RebuildAll();
}

// Can be called repeatedly; the static flag keeps the systems, reset hook and draw pass from being
// added twice.
void UISystem::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddSystem(FramePhase::Input, [] {
        if (Canvas::allCanvases().empty()) return;
        // Pointer events hit the rectangles of this screen size.
        Canvas::UpdateChangedCanvases();
        if (EventSystem* es = EventSystem::current()) es->Process();
    }, 100);
    Engine::AddSystem(FramePhase::Update, [] { Graphic::TickFades(); }, 1000);
    Engine::AddSystem(FramePhase::Animation, [] {
        if (Canvas::allCanvases().empty()) return;
        // Controls step before the layout, so changes they make are laid out in the same frame.
        Selectable::TickAll();
        UpdateCanvases();
    }, 1000);
    Engine::AddResetHook([] {
        LayoutRebuilder::ResetCache();
        ui::TextInput::Clear();
        ui::TextInput::SetWanted(false);
    });
    Graphics::AddPass(1000, "Canvas", [] {
        if (!Canvas::allCanvases().empty()) Draw();
    });
}

}  // namespace engine
