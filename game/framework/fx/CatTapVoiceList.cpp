/*
 * Parses JSON text into the three voice lists; malformed text, a non-object or a field error gives
 * null, never a half-filled list.
 */
#include "game/framework/fx/CatTapVoiceList.h"

#include "engine/core/Reflection.h"

std::shared_ptr<CatTapVoiceList> CatTapVoiceList::FromJson(std::string_view text) {
    engine::Json j = engine::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return nullptr;
    auto list = std::make_shared<CatTapVoiceList>();
    engine::FieldContext ctx;
    ctx.file = "TapVoiceList/TapCatVoiceList";
    if (!engine::FieldCodec<CatTapVoiceList>::Read(j, *list, ctx) || ctx.errors > 0) return nullptr;
    // count follows from the list just read: three entries in voiece make it 3.
    for (TapVoiceList* l : {&list->maleCatVoicce, &list->femaleCatVoicce, &list->childCatVoicce})
        l->count = static_cast<int>(l->voiece.size());
    return list;
}
