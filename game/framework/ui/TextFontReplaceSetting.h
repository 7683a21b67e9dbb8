#pragma once
// Pairs of a font and the font to use in its place. Nothing reads it yet.
#include "engine/ui/Font.h"

#include <memory>
#include <vector>

class TextFontReplaceSetting {
public:
    struct FontPath {
        std::shared_ptr<engine::Font> targetFont;
        std::shared_ptr<engine::Font> afterFont;
        template <class V>
        void Fields(V& v) {
            v("targetFont", targetFont);
            v("afterFont", afterFont);
        }
    };
    std::vector<FontPath> list;
    template <class V>
    void Fields(V& v) {
        v("list", list);
    }
};
