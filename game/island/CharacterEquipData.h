#pragma once
// What one cat wears (the answer of character_equip and character_equip_remove): the
// equipment master id in each slot, 0 for none.
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/store/ServerData.h"

class CharacterEquipData : public ServerData {
public:
    int master_id = 0;  // the cat
    int head_id = 0;
    int face_id = 0;
    int neck_id = 0;
    int body_id = 0;
    int back_id = 0;
    int front_id = 0;
    int costume_id = 0;
    int bg_image_id = 0;

    // The id worn in the slot of kind; 0 with "Unknown Kind!" for a kind without a slot.
    int GetEquipmentID(EquipmentKind kind) const;

    template <class V>
    void Fields(V& v) {
        v("master_id", master_id);
        v("head_id", head_id);
        v("face_id", face_id);
        v("neck_id", neck_id);
        v("body_id", body_id);
        v("back_id", back_id);
        v("front_id", front_id);
        v("costume_id", costume_id);
        v("bg_image_id", bg_image_id);
    }
};
