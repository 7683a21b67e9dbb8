/*
 * Drives the overlay from one master row chosen by id. Opening shows page 0 with an empty mask;
 * the real hole is placed only when the opening animation ends, and the caller's OnOpen callback
 * runs after that. Clicks advance nowPage through the filled pages. Past the last one,
 * close_by_click decides whether the window closes or just stops taking clicks.
 */
#include "game/puzzle_view/windows/PuzzleTutorialWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/master/TutorialTextMaster.h"
#include "game/framework/ui/params/ToTutorialWindowArg.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"

LUMORA_REGISTER(PuzzleTutorialWindow);

using namespace puzzle_windows;

namespace {

// Missing coordinates read as 0, so an empty or one-element list from the master row is never
// indexed out of range.
engine::Vector2 XY(const std::vector<float>& v) { return {v.size() > 0 ? v[0] : 0.0f, v.size() > 1 ? v[1] : 0.0f}; }

}  // namespace

std::string PuzzleTutorialWindow::PageText(const TutorialTextMaster& row, int n) {
    // An n outside 0 to 2 gives an empty string, which HasPage reads as no page.
    const std::string* page = n == 0 ? &row.textPage1 : n == 1 ? &row.textPage2 : n == 2 ? &row.textPage3 : nullptr;
    if (!page) return "";
    std::string out;
    for (size_t i = 0; i < page->size(); ++i) {
        // A backslash followed by n becomes one line break and both characters are consumed, so
        // four characters a, backslash, n, b come out as three. A backslash at the very end is
        // kept, and the length test stops the look-ahead there.
        if ((*page)[i] == '\\' && i + 1 < page->size() && (*page)[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += (*page)[i];
        }
    }
    return out;
}

void PuzzleTutorialWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    IsCanOpenMultiple = true;
    para = std::dynamic_pointer_cast<ToTutorialWindowArg>(p);
    if (mat) {
        // The image gets its own copy of the material, so the shader and mask area set here do not
        // change other users of the old one.
        mat->material = mat->material ? std::make_shared<engine::Material>(*mat->material) : std::make_shared<engine::Material>();
        mat->material->SetShader("Custom/UISpotMask");
    }
    const int id = para ? para->ID : 0;
    DataManager* dm = DM();
    mData = dm && dm->IsListExist<TutorialTextMaster>()
                ? dm->GetDataFromList<TutorialTextMaster>([id](const TutorialTextMaster& r) { return r.id == id; })
                : nullptr;
    if (!mData) engine::Log::Error("TutorialTextMaster Data id '" + std::to_string(id) + "' not exist .....................");
    SetMask(0, 0, 0, 0);
    nowPage = 0;
    ShowPage(0);
    // Clicks are taken only when one would do something: turn to a second page or close the
    // window.
    SetClickable(mData && (HasNextPage(*mData, 0) || mData->close_by_click));
}

void PuzzleTutorialWindow::ShowPage(int n) {
    if (!mData) return;
    if (Text) Text->text = PageText(*mData, n);
    const engine::Vector2 arrow = XY(mData->arrow_screen_pos);
    if (Arrow) {
        Arrow->SetAnchoredPosition(arrow);
        // An arrow x of -500 or less in the master row hides the arrow. An empty position reads as
        // 0 and therefore shows it.
        Arrow->gameObject()->SetActive(arrow.x > -500);
    }
    if (BG) BG->SetAnchoredPosition(XY(mData->bg_screen_pos));
}

void PuzzleTutorialWindow::SetClickable(bool on) {
    if (clickImage) clickImage->raycastTarget = on;
}

// The hole's y is its upper edge and its height runs downwards. Each blocker is placed 1000 beyond
// one edge: x 100, y 50, width 200 and height 80 put up at y 1050, down at y -1030, right at x
// 1300 and left at x -900.
void PuzzleTutorialWindow::SetMask(float x, float y, float width, float height) {
    if (mat && mat->material) mat->material->SetVector("_MaskArea", engine::Vector4(x, y, width, height));
    if (up) up->SetAnchoredPosition({0, y + 1000});
    if (down) down->SetAnchoredPosition({0, y - height - 1000});
    if (right) right->SetAnchoredPosition({x + width + 1000, 0});
    if (left) left->SetAnchoredPosition({x - 1000, 0});
}

void PuzzleTutorialWindow::OnOpenAniEnd() {
    WindowBase::OnOpenAniEnd();
    if (mData) {
        const engine::Vector2 pos = XY(mData->mask_screen_pos), size = XY(mData->mask_size);
        SetMask(pos.x, pos.y, size.x, size.y);
    }
    if (para && para->OnOpen) {
        // Run from a copy, so the callable survives if the callback clears para.
        NoParameterDel onOpen = para->OnOpen;
        onOpen();
    }
}

void PuzzleTutorialWindow::OnClick() {
    if (!mData) return;
    ++nowPage;
    // The first empty page ends the sequence: if page 1 is empty, a filled page 2 is not reached.
    if (nowPage <= 2 && HasPage(*mData, nowPage)) {
        ShowPage(nowPage);
        SetClickable(HasNextPage(*mData, nowPage) || mData->close_by_click);
        return;
    }
    if (mData->close_by_click) CloseWindow();
    else SetClickable(false);
}

void PuzzleTutorialWindow::OnClickBackButtonCantUse() {
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) ui->OnClickBackInTutorial();
}
