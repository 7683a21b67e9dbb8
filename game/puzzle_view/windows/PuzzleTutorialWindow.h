#pragma once
// An in-puzzle tutorial overlay: up to three pages of text with an arrow and a spotlight
// hole over the screen; blockers around the hole keep taps off everything else.
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/framework/ui/WindowBase.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class TutorialTextMaster;
class ToTutorialWindowArg;

class PuzzleTutorialWindow : public WindowBase {
public:
    engine::Ref<engine::Text> Text;
    engine::Ref<engine::RectTransform> Arrow;
    engine::Ref<engine::RectTransform> BG;
    engine::Ref<engine::Image> mat;
    engine::Ref<engine::RectTransform> up, down, right, left;
    engine::Ref<engine::Image> clickImage;
    int nowPage = 0;
    std::shared_ptr<ToTutorialWindowArg> para;
    std::shared_ptr<TutorialTextMaster> mData;

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnOpenAniEnd() override;
    void OnClickBackButtonCantUse() override;
    void OnClick();
    void SetMask(float x, float y, float width, float height);

    // Page n's text (0..2), "\n" written as two characters read as a line break.
    static std::string PageText(const TutorialTextMaster& row, int n);
    static bool HasPage(const TutorialTextMaster& row, int n) { return !PageText(row, n).empty(); }
    static bool HasNextPage(const TutorialTextMaster& row, int n) { return n < 2 && HasPage(row, n + 1); }

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("Text", Text);
        v("Arrow", Arrow);
        v("BG", BG);
        v("mat", mat);
        v("up", up);
        v("down", down);
        v("right", right);
        v("left", left);
        v("clickImage", clickImage);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick", &PuzzleTutorialWindow::OnClick);
    }

private:
    void ShowPage(int n);
    void SetClickable(bool on);
};
