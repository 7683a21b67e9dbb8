/*
 * Draws a random voice id by handing the list and its stored count to ExUtility.
 */
#include "game/framework/fx/TapVoiceList.h"

#include "game/framework/util/ExUtility.h"

int TapVoiceList::GetRandom() const { return ExUtility::RandomHit(voiece, count); }
