/*
 * Ties four UI component classes to the string names they are registered under.
 */
#include "engine/ui/Mask.h"
#include "engine/ui/Shadow.h"

namespace engine {

LUMORA_REGISTER_AS(engine::Mask, "Mask");
LUMORA_REGISTER_AS(engine::RectMask2D, "RectMask2D");
LUMORA_REGISTER_AS(engine::Shadow, "Shadow");
LUMORA_REGISTER_AS(engine::Outline, "Outline");

}  // namespace engine
