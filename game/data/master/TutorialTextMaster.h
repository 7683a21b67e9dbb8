#pragma once
// One puzzle tutorial text with the layout of its dimming mask.
#include "game/data/store/ServerData.h"

#include <string>
#include <vector>

class TutorialTextMaster : public ServerData {
public:
    int id = 0;
    int stage_id = 0;
    std::string category;
    std::string type;
    std::string title;
    std::vector<float> mask_screen_pos;   // [x, y] of the hole
    std::vector<float> mask_size;         // [width, height] of the hole
    std::vector<float> arrow_screen_pos;  // [x, y]; hidden when x <= -500
    std::vector<float> bg_screen_pos;     // [x, y] of the text panel
    std::string textPage1;
    std::string textPage2;
    std::string textPage3;
    bool close_by_click = false;

    // The done flag, kept on the device under "PuzzleTutorialData_{stage_id}_{id}".
    bool IsDown() const;
    void SetIsDown(bool value) const;
    std::string DoneKey() const;
    // Pages up to the first empty one (0 to 3).
    int PageCount() const;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("stage_id", stage_id);
        v("category", category);
        v("type", type);
        v("title", title);
        v("mask_screen_pos", mask_screen_pos);
        v("mask_size", mask_size);
        v("arrow_screen_pos", arrow_screen_pos);
        v("bg_screen_pos", bg_screen_pos);
        v("textPage1", textPage1);
        v("textPage2", textPage2);
        v("textPage3", textPage3);
        v("close_by_click", close_by_click);
    }
};
