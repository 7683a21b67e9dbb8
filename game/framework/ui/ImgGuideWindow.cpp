/*
 * Opens on the first picture and pages through the names taken from the master row. The page
 * number and the two buttons change together, so next is hidden on the last page and previous on
 * the first, and ShowPicture then draws whatever page points to.
 */
#include "game/framework/ui/ImgGuideWindow.h"

#include "engine/core/Log.h"
#include "game/framework/ui/MaskGuideWindow.h"

LUMORA_REGISTER(ImgGuideWindow);

void ImgGuideWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    para = std::dynamic_pointer_cast<ToGuideWindowPara>(p);
    if (!para || !para->MasterData) {
        engine::Log::Error("ImgGuideWindow: opened without a ToGuideWindowPara and its master row");
        return;
    }
    masterData = para->MasterData;
    if (engine::Text* title = txtTitle.get()) title->text = masterData->title;
    imagePaths.clear();
    for (const auto& content : masterData->page_content) imagePaths.push_back(TutorialWindowMaster::ImageName(content));
    page = 0;
    ShowPicture();
    // A single picture or none leaves both buttons hidden.
    if (auto* next = btnNext.get()) next->SetActive(imagePaths.size() > 1);
    if (auto* previous = btnPrevious.get()) previous->SetActive(false);
    // Unlike the spotlight guide, this one reports before its open animation.
    if (para->OnOpen) {
        // Called through a copy, so the handler may replace or clear para->OnOpen while it runs.
        NoParameterDel onOpen = para->OnOpen;
        onOpen();
    }
}

void ImgGuideWindow::ShowPicture() {
    engine::Image* img = image.get();
    if (!img) return;
    // An empty list or a page out of range clears the picture instead of keeping an old one.
    img->sprite = page >= 0 && static_cast<size_t>(page) < imagePaths.size()
                      ? MaskGuideWindow::LoadGuideSprite(imagePaths[page], AssetLoader::Type::MapResources)
                      : nullptr;
}

void ImgGuideWindow::OnClick_Next() {
    if (page + 1 >= static_cast<int>(imagePaths.size())) return;
    ++page;
    if (auto* next = btnNext.get(); next && page == static_cast<int>(imagePaths.size()) - 1) next->SetActive(false);
    if (auto* previous = btnPrevious.get()) previous->SetActive(true);
    ShowPicture();
}

void ImgGuideWindow::OnClick_Previous() {
    if (page <= 0) return;
    --page;
    if (auto* next = btnNext.get()) next->SetActive(true);
    if (auto* previous = btnPrevious.get(); previous && page == 0) previous->SetActive(false);
    ShowPicture();
}

void ImgGuideWindow::OnCloseAniEnd() { WindowBase::OnCloseAniEnd(); }
