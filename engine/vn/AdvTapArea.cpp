/*
 * Marks each click as used and passes it to the engine, looked up among the parents if none was
 * set.
 */
#include "engine/vn/AdvTapArea.h"

#include "engine/core/GameObject.h"
#include "engine/vn/AdvEngine.h"

LUMORA_REGISTER_AS(engine::vn::AdvTapArea, "AdvTapArea");

namespace engine::vn {

void AdvTapArea::Awake() {
    if (!advEngine) advEngine = GetComponentInParent<AdvEngine>();
}

void AdvTapArea::OnPointerClick(PointerEventData& e) {
    e.Use();
    if (advEngine) advEngine->OnTap();
}

}  // namespace engine::vn
