#pragma once
// One piece of cat equipment the player owns (character_equip_list).
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/store/ServerData.h"

#include <memory>
#include <string>
#include <vector>

// State of an owned (or shown) dress item.
enum class EquipStatus : int { New = 0, NonDressed = 1, Dressed = 2, NonOwner = 3 };

class CharacterEquipListData : public ServerData {
public:
    int master_id = 0;     // the cat the item belongs to
    int equipment_id = 0;  // the equipment master id
    int kind = 0;          // an EquipmentKind: its slot
    int status = 0;        // an EquipStatus: 2 while worn
    std::string insert_date;
    std::string update_date;

    EquipStatus Status() const { return static_cast<EquipStatus>(status); }
    EquipmentKind Kind() const { return static_cast<EquipmentKind>(kind); }
    // The equipment master row's score bonus (hundredths of a percent); 0 without a row.
    int score_bonus() const;

    // The stored records of one cat, in store order (a new list; empty when none).
    static std::vector<std::shared_ptr<CharacterEquipListData>> GetDataFromCharacter(int charaID);

    template <class V>
    void Fields(V& v) {
        v("master_id", master_id);
        v("equipment_id", equipment_id);
        v("kind", kind);
        v("status", status);
        v("insert_date", insert_date);
        v("update_date", update_date);
    }
};
