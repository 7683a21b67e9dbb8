/*
 * Finds a cat's entry by walking the list from the start.
 */
#include "game/island/dress/CharaDressedData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(CharaDressedData);

// The pointer leads into Cats and may dangle once that vector grows or is cleared.
CharaDressedData::Chara* CharaDressedData::Find(int catID) {
    for (auto& c : Cats)
        if (c.ID == catID) return &c;
    return nullptr;
}
