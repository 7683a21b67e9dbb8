/*
 * Registers the continue answer and lists its presents as ObjData.
 */
#include "game/data/requests/PuzzleContinue.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(PuzzleContinue);

std::vector<ObjData> PuzzleContinue::FetchContinuePresents() const {
    std::vector<ObjData> out;
    // Without a continue offer the list is empty, not an error.
    if (!continue_object) return out;
    for (const auto& o : continue_object->item) out.emplace_back(static_cast<ObjKind>(o.obj_kind), o.obj_id, o.obj_value);
    return out;
}
