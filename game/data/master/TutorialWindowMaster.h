#pragma once
// One tutorial guide window; ids are the KindTutorial values.
#include "game/data/store/ServerData.h"

#include <string>
#include <vector>

class TutorialWindowMaster : public ServerData {
public:
    // Folder of the guide pictures: "images/banners_" + language code + "/guides".
    static std::string img_root_path();
    static inline const std::string img_mark = "(png)";
    static constexpr int pos_max_count = 11;

    int id = 0;
    int stage_id = 0;  // main stage in which the window shows once per play
    std::string title;
    std::string description;
    bool isUseMask = false;  // true: text pages over a mask; false: picture pages
    // A text per page, or a picture name followed by "(png)".
    std::vector<std::string> page_content;
    // Per page: 0 panel y; 1-2 arrow x, y; 3-6 hole x, y, w, h; 7-10 dark x, y, w, h.
    std::vector<std::vector<float>> page_mask_pos;
    bool mask_close_by_click = false;

    // page_mask_pos of a page padded with zeros to pos_max_count (all zeros when the
    // page has no entry).
    std::vector<float> MaskPos(size_t page) const;
    // Whether a page is a picture, and its name without the marker.
    static bool IsImagePage(const std::string& content);
    static std::string ImageName(const std::string& content);

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("stage_id", stage_id);
        v("title", title);
        v("description", description);
        v("isUseMask", isUseMask);
        v("page_content", page_content);
        v("page_mask_pos", page_mask_pos);
        v("mask_close_by_click", mask_close_by_click);
    }
};
