/*
 * Draws a new value per call, so a state must store the result.
 */
#include "game/island/BaseActionData.h"

#include "game/framework/util/Helper.h"

float BaseActionData::DataValue::Get() const { return Helper::RandomRange(Min, Max); }
