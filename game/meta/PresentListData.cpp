/*
 * Registers the present record and translates its message, turning the server's text into a valid
 * term name before the lookup.
 */
#include "game/meta/PresentListData.h"

#include "engine/text/Localization.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(PresentListData);

std::string PresentListData::Comment() const {
    using engine::text::Localization;
    std::string text;
    if (Localization::TryGetTermTranslation(Localization::GetValidTermName(comment), text) && !text.empty()) return text;
    return comment;
}
