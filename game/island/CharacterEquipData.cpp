/*
 * Translates an equipment slot kind into the id stored in that slot's own field.
 */
#include "game/island/CharacterEquipData.h"

#include "engine/core/Log.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(CharacterEquipData);

int CharacterEquipData::GetEquipmentID(EquipmentKind kind) const {
    switch (kind) {
        case EquipmentKind::Head: return head_id;
        case EquipmentKind::Face: return face_id;
        case EquipmentKind::Neck: return neck_id;
        case EquipmentKind::Body: return body_id;
        case EquipmentKind::Back: return back_id;
        case EquipmentKind::Front: return front_id;
        case EquipmentKind::Costume: return costume_id;
        case EquipmentKind::BackGround: return bg_image_id;
        case EquipmentKind::None: break;
    }
    // None and values outside the enum both arrive here. The 0 returned is the same as for an
    // empty slot, so only the log tells the two apart.
    engine::Log::Error("Unknown Kind!");
    return 0;
}
