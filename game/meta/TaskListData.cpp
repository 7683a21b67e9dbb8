#include "game/meta/TaskListData.h"

#include "engine/text/Localization.h"
#include "game/data/store/RecordBinding.h"
#include "game/island/CharacterList.h"

LUMORA_REGISTER_RECORD(TaskListData);

std::string TaskListData::Title() const {
    std::string t;
    const std::string term = engine::text::Localization::GetValidTermName(title);
    if (!engine::text::Localization::TryGetTermTranslation(term, t) || t.empty()) t = title;
    // Titles are master texts and may name a cat ("#cat_4name#"): the player reads the
    // name they gave it, or the cat's own. After the lookup, so a translation keeps them.
    return CharacterList::FetchCatName(t);
}
