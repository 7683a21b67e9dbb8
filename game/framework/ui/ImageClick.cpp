/*
 * Passes a click on to Obj by message name; without Obj nothing happens.
 */
#include "game/framework/ui/ImageClick.h"

LUMORA_REGISTER(ImageClick);

void ImageClick::OnPointerClick(engine::PointerEventData&) {
    if (engine::GameObject* target = Obj.get()) target->SendMessage("OnClick");
}
