#pragma once
// A UI label: UTF-8 text in the CJK font, aligned in its rectangle, wrapped per word (Latin)
// or per character (Japanese), with optional rich-text colours.
//
// Laying out and rendering happen once per change: the lines are kept, and the drawn text
// is one texture rendered with SDL_ttf, so an unchanged label costs one quad per frame.
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic, public ILayoutElement {
public:
    Text();

    std::string text;
    std::shared_ptr<Font> font;  // null: the system CJK font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool alignByGeometry = false;
    bool raycastTargetDefault() const { return true; }

    std::shared_ptr<Texture> mainTexture() const override { return texture_; }
    void Draw(const UIDrawContext& ctx) override;

    // Sizes in canvas units: the widest line unwrapped, and the height wrapped at the
    // rectangle's width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    std::size_t layoutKey() const override;
    // The font used (the default when none is set); null when there is none.
    Font* activeFont() const;

    // The lines as laid out in the rectangle (tags removed), and the size best fit chose.
    std::vector<std::string> lines() const;
    int lineCount() const { return static_cast<int>(lines().size()); }
    int bestFitSize() const;
    // The texture of the last draw (null before one).
    const std::shared_ptr<Texture>& renderedTexture() const { return texture_; }
    // Times the text was rendered into a texture (tests check the cache with it).
    int renderCount() const { return renderCount_; }

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("text", text);
        v("font", font);
        if constexpr (std::is_same_v<V, FieldReader>) {
            auto it = v.object.find("font");
            missingFont_ = it != v.object.end() && it->is_string() && !it->template get<std::string>().empty() && !font;
        }
        v("fontSize", fontSize);
        v("fontStyle", fontStyle);
        v("alignment", alignment);
        v("horizontalOverflow", horizontalOverflow);
        v("verticalOverflow", verticalOverflow);
        v("lineSpacing", lineSpacing);
        v("supportRichText", supportRichText);
        v("resizeTextForBestFit", resizeTextForBestFit);
        v("resizeTextMinSize", resizeTextMinSize);
        v("resizeTextMaxSize", resizeTextMaxSize);
        v("alignByGeometry", alignByGeometry);
    }

    struct Layout {
        ui::StyledText styled;
        std::vector<ui::TextLine> lines;
        int pixelSize = 0;
        float lineHeight = 0;  // pixels
        float width = 0;       // widest line, pixels
        int shownLines = 0;    // after vertical truncation
    };

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int size = 0;       // canvas units (best fit already applied)
        float scale = 1;    // pixels per unit
        float wrapWidth = -1;
        float height = -1;  // truncation height in units, -1 none
        int style = 0;
        float lineSpacing = 1;
        bool rich = true;
        bool operator==(const Key&) const = default;
    };
    const Layout& LayoutFor(const Key& key, int slot) const;
    Key MakeKey(float scale, bool wrap, bool truncate) const;
    int FitSize(float scale) const;
    std::shared_ptr<Texture> Render(const Layout& l, Color base, bool mask);

    mutable Key fitKey_;
    mutable int fitSize_ = 0;
    mutable Key keys_[3];
    mutable Layout layouts_[3];  // 0: drawing, 1: preferred width, 2: preferred height
    mutable bool valid_[3] = {false, false, false};
    std::shared_ptr<Texture> texture_, maskTexture_;
    Key textureKey_, maskKey_;
    Color textureColor_;
    int renderCount_ = 0;
    bool missingFont_ = false;
};

}  // namespace engine
