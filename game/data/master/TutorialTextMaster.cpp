/*
 * Registers the tutorial text row type, keeps its done flag in the device preferences and counts
 * its pages.
 */
#include "game/data/master/TutorialTextMaster.h"

#include "engine/storage/Prefs.h"
#include "game/data/store/RecordBinding.h"

#include <fmt/format.h>

LUMORA_REGISTER_RECORD(TutorialTextMaster);

// Stage 3 with id 12 gives "PuzzleTutorialData_3_12". Reading and writing share this key, so
// changing the format would orphan flags already stored.
std::string TutorialTextMaster::DoneKey() const { return fmt::format("PuzzleTutorialData_{0}_{1}", stage_id, id); }

bool TutorialTextMaster::IsDown() const { return engine::Prefs::GetInt(DoneKey(), 0) == 1; }

void TutorialTextMaster::SetIsDown(bool value) const { engine::Prefs::SetInt(DoneKey(), value ? 1 : 0); }

// Stops at the first gap: with textPage2 empty the count is 1 even if textPage3 has text.
int TutorialTextMaster::PageCount() const {
    if (textPage1.empty()) return 0;
    if (textPage2.empty()) return 1;
    if (textPage3.empty()) return 2;
    return 3;
}
