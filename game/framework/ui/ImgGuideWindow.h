#pragma once
// The picture guide: one picture per page of a tutorial-window master row, with next and
// previous buttons and the row's title.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/master/TutorialWindowMaster.h"
#include "game/framework/ui/ToGuideWindowPara.h"
#include "game/framework/ui/WindowBase.h"

#include <memory>
#include <string>
#include <vector>

class ImgGuideWindow : public WindowBase {
public:
    std::vector<std::string> imagePaths;  // a picture name per page
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> txtTitle;
    int page = 0;
    engine::Ref<engine::GameObject> btnNext;
    engine::Ref<engine::GameObject> btnPrevious;
    std::shared_ptr<ToGuideWindowPara> para;
    std::shared_ptr<TutorialWindowMaster> masterData;

    void OnClick_Next();
    void OnClick_Previous();
    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("image", image);
        v("txtTitle", txtTitle);
        v("btnNext", btnNext);
        v("btnPrevious", btnPrevious);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Next", &ImgGuideWindow::OnClick_Next);
        m("OnClick_Previous", &ImgGuideWindow::OnClick_Previous);
    }

private:
    void ShowPicture();
};
