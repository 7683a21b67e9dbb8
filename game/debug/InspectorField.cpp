/*
 * Registers InspectorField with the engine's reflection.
 */
#include "game/debug/InspectorField.h"

#include "engine/core/Reflection.h"

LUMORA_REGISTER(InspectorField);
