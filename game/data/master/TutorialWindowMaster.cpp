/*
 * Registers the guide window row type and prepares its page data: the language's picture folder, a
 * padded layout per page, and the split between picture and text pages.
 */
#include "game/data/master/TutorialWindowMaster.h"

#include "engine/core/Settings.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(TutorialWindowMaster);

std::string TutorialWindowMaster::img_root_path() {
    return "images/banners_" + engine::Settings::GetString("language", "ja") + "/guides";
}

std::vector<float> TutorialWindowMaster::MaskPos(size_t page) const {
    std::vector<float> pos = page < page_mask_pos.size() ? page_mask_pos[page] : std::vector<float>{};
    // Only short entries grow, so callers can read indexes 0 to 10 of any page; a longer entry
    // keeps its length.
    if (pos.size() < static_cast<size_t>(pos_max_count)) pos.resize(pos_max_count, 0.0f);
    return pos;
}

bool TutorialWindowMaster::IsImagePage(const std::string& content) {
    // The size test comes first because the unsigned subtraction below would wrap for content
    // shorter than the marker.
    return content.size() >= img_mark.size() &&
           content.compare(content.size() - img_mark.size(), img_mark.size(), img_mark) == 0;
}

std::string TutorialWindowMaster::ImageName(const std::string& content) {
    std::string name = content;
    // Removes markers anywhere in the text, not just at the end. The search resumes at pos because
    // erase has moved the remaining text there.
    for (size_t pos = name.find(img_mark); pos != std::string::npos; pos = name.find(img_mark, pos))
        name.erase(pos, img_mark.size());
    return name;
}
