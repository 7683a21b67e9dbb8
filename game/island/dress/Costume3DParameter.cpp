/*
 * Registers the component with the engine; its methods are inline.
 */
#include "game/island/dress/Costume3DParameter.h"

#include "game/data/master/MasterCharacter.h"

LUMORA_REGISTER(Costume3DParameter);
