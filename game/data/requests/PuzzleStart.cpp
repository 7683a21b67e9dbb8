/*
 * Registers the start answer and derives from it the cat's two score bonus parts and the presents
 * of the continue.
 */
#include "game/data/requests/PuzzleStart.h"

#include "game/data/store/DataManager.h"
#include "game/data/store/RecordBinding.h"
#include "game/island/CharacterList.h"

LUMORA_REGISTER_RECORD(PuzzleStart);

int PuzzleStart::Chara::ValueAddBonus() const {
    if (Mood() != CatMoodKind::Good) return 0;
    DataManager* dm = DataManager::Instance();
    // The rate lives in the config, so a cat in a good mood also gets 0 until a config exists.
    const ::Config* config = dm ? dm->Config() : nullptr;
    return config ? config->PUZZLE_LEVEL_BONUS_RATE : 0;
}

int PuzzleStart::Chara::ValueAddEquipBonus() const { return CharacterList::ValueAddEquipBonus(id); }

std::vector<ObjData> PuzzleStart::FetchContinuePresents() const {
    std::vector<ObjData> out;
    if (!continue_object) return out;
    for (const auto& o : continue_object->item) out.emplace_back(static_cast<ObjKind>(o.obj_kind), o.obj_id, o.obj_value);
    return out;
}
