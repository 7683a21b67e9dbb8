/*
 * Works out an owned cat's displayed name, its availability and its score bonus from the stored
 * lists and the configuration. The static functions take a master id or a text and search the
 * DataManager's lists themselves, falling back to 0, false or the unchanged text when a list they
 * need is absent. Bonus rates are kept in hundredths of a percent until PercentOf turns them into
 * whole percent.
 */
#include "game/island/CharacterList.h"

#include "engine/text/Localization.h"
#include "engine/text/Replace.h"
#include "engine/text/Rounding.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/RecordBinding.h"
#include "game/island/CharacterEquipListData.h"

LUMORA_REGISTER_RECORD(CharacterList);

namespace {

int MoodRate() {
    DataManager* dm = DataManager::Instance();
    const ::Config* config = dm ? dm->Config() : nullptr;
    return config ? config->PUZZLE_LEVEL_BONUS_RATE : 0;
}

int LevelRate() {
    DataManager* dm = DataManager::Instance();
    const ::Config* config = dm ? dm->Config() : nullptr;
    return config ? config->PUZZULE_CHARA_TARGET_SCORE_RATE : 0;
}

// Null both when no cat list is stored and when the cat is not in it, so callers have to check.
std::shared_ptr<CharacterList> OwnedCat(int charaID) {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<CharacterList>()) return nullptr;
    return dm->GetDataFromList<CharacterList>([charaID](const CharacterList& c) { return c.master_id == charaID; });
}

}  // namespace

std::string CharacterList::Name() const {
    std::string t;
    const std::string term = engine::text::Localization::GetValidTermName(name);
    // An empty translation counts as missing, so the player sees the stored name and not a blank.
    if (engine::text::Localization::TryGetTermTranslation(term, t) && !t.empty()) return t;
    return name;
}

CatMoodKind CharacterList::Mood() const { return static_cast<CatMoodKind>(bonus_level); }

bool CharacterList::IsTakeCat() const { return CatStatus() == ::CatStatus::Near && is_choise; }

int CharacterList::ValueAddBonus() const { return Mood() == CatMoodKind::Good ? MoodRate() : 0; }

std::string CharacterList::FetchCatName(const std::string& text) {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<MasterCharacter>()) return text;
    // Stays empty without a cat list; every placeholder then gets its master name.
    DataManager::List<CharacterList> owned;
    if (dm->IsListExist<CharacterList>()) owned = *dm->GetDataList<CharacterList>();
    std::string out = text;
    const auto rows1 = dm->GetDataList<MasterCharacter>();  // keeps the list alive
    for (const auto& row : *rows1) {
        if (!row) continue;
        std::string replacement = row->name;
        for (const auto& cat : owned)
            if (cat && cat->master_id == row->id) {
                replacement = cat->Name();
                break;
            }
        // The id is enclosed by "#cat_" and "name#", so the pass for cat 1 leaves "#cat_12name#"
        // alone. Each pass works on the result of the one before.
        out = engine::text::ReplaceAll(out, "#cat_" + std::to_string(row->id) + "name#", replacement);
    }
    return out;
}

bool CharacterList::IsBuyChara() {
    DataManager* dm = DataManager::Instance();
    // Both lists are needed: without the owned cats the answer is false, even if the shop has
    // cats.
    if (!dm || !dm->IsListExist<MasterCharacter>() || !dm->IsListExist<CharacterList>()) return false;
    const auto owned = dm->GetDataList<CharacterList>();
    const auto rows2 = dm->GetDataList<MasterCharacter>();  // keeps the list alive
    for (const auto& row : *rows2) {
        if (!row || row->flag_buy != 1) continue;
        bool have = false;
        for (const auto& cat : *owned)
            if (cat && cat->master_id == row->id) have = true;
        if (!have) return true;
    }
    return false;
}

int CharacterList::ValueAddEquipBonus(int charaID) {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<CharacterList>()) return 0;
    int sum = 0;
    for (const auto& row : CharacterEquipListData::GetDataFromCharacter(charaID))
        if (row->Status() == EquipStatus::Dressed) sum += row->score_bonus();
    return sum;
}

// Halves go to the even number: 250 gives 2.5 and so 2, while 350 gives 3.5 and so 4.
int CharacterList::PercentOf(int hundredths) {
    return engine::text::RoundToInt(static_cast<float>(hundredths) * 0.01f);
}

int CharacterList::ValueCharaBonusInt(int charaID) {
    const auto cat = OwnedCat(charaID);
    if (!cat) return 0;
    int result = PercentOf(cat->ValueAddBonus());
    // The rate is rounded before it is multiplied, so a rate of 50 becomes 0 and adds nothing at
    // any level. Level 1 adds nothing either.
    result += PercentOf(LevelRate()) * (cat->level - 1);
    for (const auto& row : CharacterEquipListData::GetDataFromCharacter(charaID))
        if (row->Status() == EquipStatus::Dressed) result += PercentOf(row->score_bonus());
    return result;
}
