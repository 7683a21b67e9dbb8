#include "game/meta/TaskListData.h"

#include "engine/text/Localization.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(TaskListData);

std::string TaskListData::Title() const {
    std::string t;
    const std::string term = engine::text::Localization::GetValidTermName(title);
    if (engine::text::Localization::TryGetTermTranslation(term, t) && !t.empty()) return t;
    return title;
}
