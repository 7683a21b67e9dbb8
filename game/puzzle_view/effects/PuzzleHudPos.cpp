/*
 * Turns the place of a display element into a board position: canvas corners to screen point, then
 * screen point to world through the main camera. The overload by name finds the element under the
 * current main window, remembers it and hands it to the pointer overload.
 */
#include "game/puzzle_view/effects/PuzzleHudPos.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"

#include <map>
#include <utility>

engine::Vector3 PuzzleHudPos::WorldPosOf(const engine::Transform* ui) {
    auto* rt = dynamic_cast<const engine::RectTransform*>(ui);
    engine::Camera* cam = engine::Camera::main();
    // An inactive element also gives the origin, which callers cannot tell from a real position
    // there.
    if (!rt || !cam || !rt->gameObject()->activeInHierarchy()) return engine::Vector3(0);
    engine::Canvas* canvas = rt->gameObject()->GetComponentInParent<engine::Canvas>();
    if (!canvas) return engine::Vector3(0);
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    // Corners 0 and 2 lie opposite each other, so half their sum is the centre: (0, 0) and (4, 2)
    // give (2, 1).
    const engine::Vector2 screen = canvas->WorldToScreen((c[0] + c[2]) * 0.5f);
    engine::Vector3 w = cam->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0));
    w.z = 0;
    return w;
}

engine::Vector3 PuzzleHudPos::WorldPosOf(const std::string& childName) {
    PuzzleMainWindow* main = PuzzleMainWindow::Current();
    if (!main) return engine::Vector3(0);
    // Every deleted piece asks for the gauge: the element is looked up once per display.
    static std::map<std::string, std::pair<engine::Ref<PuzzleMainWindow>, engine::Ref<engine::Transform>>> found;
    auto& [owner, ui] = found[childName];
    // A new window or a vanished element forces a new search; a name that was not found is
    // searched again on each call.
    if (owner.get() != main || !ui) {
        owner = main;
        ui.Reset();
        for (engine::Transform* t : main->gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name == childName) {
                ui = t;
                break;
            }
    }
    return WorldPosOf(ui.get());
}

