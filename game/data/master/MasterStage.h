/*
 * Joins the shared stage fields with the three background ids that only the master row adds, and
 * exposes them to a visitor as one flat record.
 */
#pragma once
// One puzzle stage.
#include "game/data/master/StageFields.h"
#include "game/data/store/ServerData.h"

#include <string>

enum class KindPuzzleDifficulty : int { easy = 0, difficult = 1 };

class MasterStage : public ServerData, public StageFields {
public:
    int top_background_id = 0;
    int middle_background_id = 0;
    int bottom_background_id = 0;

    // The cast is unchecked: a number other than 0 or 1 yields a value with no enumerator.
    KindPuzzleDifficulty Difficulty() const { return static_cast<KindPuzzleDifficulty>(difficulty); }

    template <class V>
    void Fields(V& v) {
        // The qualifier is needed because this Fields hides the inherited one; an unqualified call
        // would recurse without end.
        StageFields::Fields(v);
        v("top_background_id", top_background_id);
        v("middle_background_id", middle_background_id);
        v("bottom_background_id", bottom_background_id);
    }
};
