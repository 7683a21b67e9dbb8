#pragma once
// The spotlight guide: the screen is darkened except for a rectangular hole over the thing
// to tap, with an arrow and a text or picture panel. A tap anywhere turns the page; on the
// last page the player either taps to close or must tap the highlighted control through the
// hole (the tap catcher then lets touches through).
//
// Coordinates of the master rows (page_mask_pos, 11 values a page) are canvas units from the
// window's centre, y up: 0 the text panel's y; 1, 2 the arrow (an x of -500 or less hides
// it); 3-6 the hole x, y, width, height with (x, y) its top-left corner; 7-10 the area
// framed by the four transparent border panels, which catch the touches outside it.
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/master/TutorialWindowMaster.h"
#include "game/framework/ui/ToGuideWindowPara.h"
#include "game/framework/ui/WindowBase.h"

#include <memory>
#include <string>
#include <vector>

class MaskGuideWindow : public WindowBase {
public:
    // Distance from an edge of the border area to the centre of the panel beyond it.
    static constexpr float BORDER_PANEL_OFFSET = 1000;
    // Arrow x at or below which the arrow is hidden.
    static constexpr float ARROW_HIDE_X = -500;

    engine::Ref<engine::Text> Text;
    engine::Ref<engine::RectTransform> Arrow;
    engine::Ref<engine::RectTransform> BG;
    engine::Ref<engine::Image> mat;  // carries the spotlight material
    engine::Ref<engine::Image> imgContent;
    engine::Ref<engine::RectTransform> up, down, right, left;
    engine::Ref<engine::Image> clickImage;  // full-screen tap catcher
    int nowPage = 0;
    std::string nowPage_content;
    std::shared_ptr<ToGuideWindowPara> para;
    std::shared_ptr<TutorialWindowMaster> masterData;
    std::string test_page_mask_pos;  // tuning input
    std::vector<float> page_mask_pos;  // the current page's values

    // The tap handler (reached from the tap catcher through ImageClick).
    void OnClick();
    // Tuning: reads test_page_mask_pos into the current page and applies it.
    void Apply_Test_page_mask_pos();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnOpenAniEnd() override;
    void OnCloseAniEnd() override;
    void OnClose(std::shared_ptr<WindowParameter> p) override;
    void OnClickBackButtonCantUse() override;
    void LateUpdate() override;

    // The hole as the spotlight material has it (x, y, w, h).
    engine::Vector4 MaskArea() const;
    int PageCount() const;

    // A guide picture by its master-data name: an asset key in the guide folder, never a
    // path (names with "..", separators or control characters are refused).
    static std::shared_ptr<engine::Sprite> LoadGuideSprite(const std::string& name, AssetLoader::Type cache);

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("Text", Text);
        v("Arrow", Arrow);
        v("BG", BG);
        v("mat", mat);
        v("imgContent", imgContent);
        v("up", up);
        v("down", down);
        v("right", right);
        v("left", left);
        v("clickImage", clickImage);
        v("test_page_mask_pos", test_page_mask_pos);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick", &MaskGuideWindow::OnClick);
        m("Apply_Test_page_mask_pos", &MaskGuideWindow::Apply_Test_page_mask_pos);
    }

private:
    void ShowPage(int page);
    void SetTextByMasterData(const std::string& content);
    void SetMaskByNowPage();
    void SetMaskArea(engine::Vector4 area);
    void ApplyArrowAndPanel();
    // The tap catcher takes touches (true) or lets them through to what lies below.
    void SetTapCatcher(bool take);
    bool TakesTouchesOn(int page) const;
    // The spotlight's units: canvas units from the spotlight image's centre.
    void UpdateMaskSpace();
};
