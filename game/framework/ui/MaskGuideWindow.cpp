/*
 * Guides the player through pages of text or pictures, with a hole cut into a covering image by
 * shader values. OnOpenBeforeAni prepares the material and the first page, OnOpenAniEnd opens its
 * hole and reports, and OnClick moves on page by page. The values in page_mask_pos place the
 * parts: 0 is the text panel's y, 1 and 2 the arrow, 3 to 6 the hole, 7 to 10 the border area for
 * the four side panels. SetTapCatcher switches whether the click image takes taps.
 */
#include "game/framework/ui/MaskGuideWindow.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Material.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Canvas.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/framework/ui/BaseUIManager.h"

#include <cstdlib>

LUMORA_REGISTER(MaskGuideWindow);

namespace {

constexpr const char* kMaskArea = "_MaskArea";
constexpr const char* kMaskSpace = "_MaskSpace";

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    // The searched text must not be empty, or the loop would never end; going on behind the
    // inserted text keeps it from being replaced again.
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
    return s;
}

// A piece of the tuning text as a float; what does not read is 0.
float ReadFloat(const std::string& piece) {
    const char* begin = piece.c_str();
    char* end = nullptr;
    float f = std::strtof(begin, &end);
    if (end == begin) return 0;
    while (*end == ' ' || *end == '\t') ++end;
    // Only blanks may follow the number: "12 " reads as 12, "12px" as 0.
    return *end == '\0' ? f : 0;
}

void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

std::shared_ptr<engine::Sprite> MaskGuideWindow::LoadGuideSprite(const std::string& name, AssetLoader::Type cache) {
    if (!engine::Resources::IsSafeAssetName(name, false, "guide picture")) return nullptr;
    ResourcesLoader* loader = ResourcesLoader::Instance();
    if (!loader) return nullptr;
    return loader->LoadSprite(name, TutorialWindowMaster::img_root_path(), cache);
}

int MaskGuideWindow::PageCount() const { return masterData ? static_cast<int>(masterData->page_content.size()) : 0; }

bool MaskGuideWindow::TakesTouchesOn(int page) const {
    // On the last page without close-by-click the player must tap the control in the hole.
    bool last = page == PageCount() - 1;
    // With three pages and no close-by-click, pages 0 and 1 take taps and page 2 lets them
    // through. masterData has to be set before the call.
    return !(last && !masterData->mask_close_by_click);
}

void MaskGuideWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    para = std::dynamic_pointer_cast<ToGuideWindowPara>(p);
    if (!para || !para->MasterData) {
        engine::Log::Error("MaskGuideWindow: opened without a ToGuideWindowPara and its master row");
        return;
    }
    masterData = para->MasterData;
    IsCanOpenMultiple = true;
    if (engine::Image* img = mat.get()) {
        // An instance per guide, so two open guides never share a hole.
        img->material = img->material ? std::make_shared<engine::Material>(*img->material)
                                      : std::make_shared<engine::Material>();
        img->material->SetShader("Custom/UISpotMask");
    }
    for (auto* panel : {up.get(), down.get(), right.get(), left.get()})
        if (panel)
            if (auto* img = panel->gameObject()->GetComponent<engine::Image>()) img->color = engine::Color(0, 0, 0, 0);
    // The area stays zero during the open animation; setting it needs the material prepared above.
    SetMaskArea(engine::Vector4(0));
    ShowPage(0);
    SetTapCatcher(TakesTouchesOn(0));
}

void MaskGuideWindow::ShowPage(int page) {
    if (masterData && page >= 0 && static_cast<size_t>(page) < masterData->page_mask_pos.size()) {
        // Short lists are padded in the row itself, as the page is shown.
        auto& row = masterData->page_mask_pos[page];
        // ApplyArrowAndPanel reads the values without a size check, so the page needs the full
        // length.
        if (row.size() < static_cast<size_t>(TutorialWindowMaster::pos_max_count))
            row.resize(TutorialWindowMaster::pos_max_count, 0.0f);
        page_mask_pos = row;
    } else {
        page_mask_pos.assign(TutorialWindowMaster::pos_max_count, 0.0f);
    }
    const auto& contents = masterData ? masterData->page_content : std::vector<std::string>{};
    SetTextByMasterData(page >= 0 && static_cast<size_t>(page) < contents.size() ? contents[page] : std::string());
    ApplyArrowAndPanel();
    // The first page's hole waits for the end of the open animation.
    if (page > 0) SetMaskByNowPage();
    nowPage = page;
}

void MaskGuideWindow::ApplyArrowAndPanel() {
    if (engine::RectTransform* arrow = Arrow.get()) {
        arrow->SetAnchoredPosition({page_mask_pos[1], page_mask_pos[2]});
        // An x at or below ARROW_HIDE_X in the master row hides the arrow for that page.
        arrow->gameObject()->SetActive(page_mask_pos[1] > ARROW_HIDE_X);
    }
    if (engine::RectTransform* bg = BG.get()) bg->SetAnchoredPosition({bg->anchoredPosition().x, page_mask_pos[0]});
}

void MaskGuideWindow::SetTextByMasterData(const std::string& content) {
    // Master text holds a line break as a backslash and the letter n, turned here into a real one.
    std::string text = ReplaceAll(content, "\\n", "\n");
    nowPage_content = text;
    engine::Image* picture = imgContent.get();
    engine::Text* label = Text.get();
    // The mark anywhere in the text turns the whole page into a picture page.
    if (text.find(TutorialWindowMaster::img_mark) != std::string::npos) {
        if (picture) picture->sprite = LoadGuideSprite(TutorialWindowMaster::ImageName(text), AssetLoader::Type::Unspecified);
        if (label) label->text.clear();
        SetActive(label, false);
        // A picture that did not load stays hidden, and so does the label.
        SetActive(picture, picture && picture->sprite);
    } else {
        if (picture) picture->sprite = nullptr;
        SetActive(picture, false);
        if (label) label->text = text;
        SetActive(label, true);
    }
}

void MaskGuideWindow::SetMaskByNowPage() {
    const auto& v = page_mask_pos;
    if (v.size() < static_cast<size_t>(TutorialWindowMaster::pos_max_count)) return;
    SetMaskArea(engine::Vector4(v[3], v[4], v[5], v[6]));
    float x = v[7], y = v[8], w = v[9], h = v[10];
    // x and y are the area's left and top edges, with y going up. For x -100, y 50, w 200 and h 80
    // the edges are top 50, bottom -30, right 100 and left -100, each moved outward by
    // BORDER_PANEL_OFFSET.
    if (auto* p = up.get()) p->SetAnchoredPosition({0, y + BORDER_PANEL_OFFSET});
    if (auto* p = down.get()) p->SetAnchoredPosition({0, y - h - BORDER_PANEL_OFFSET});
    if (auto* p = right.get()) p->SetAnchoredPosition({x + w + BORDER_PANEL_OFFSET, 0});
    if (auto* p = left.get()) p->SetAnchoredPosition({x - BORDER_PANEL_OFFSET, 0});
}

void MaskGuideWindow::SetMaskArea(engine::Vector4 area) {
    engine::Image* img = mat.get();
    if (!img || !img->material) return;
    img->material->SetVector(kMaskArea, area);
    UpdateMaskSpace();
}

engine::Vector4 MaskGuideWindow::MaskArea() const {
    engine::Image* img = mat.get();
    return img && img->material ? img->material->GetVector(kMaskArea) : engine::Vector4(0);
}

void MaskGuideWindow::UpdateMaskSpace() {
    engine::Image* img = mat.get();
    if (!img || !img->material) return;
    engine::RectTransform* rt = img->rectTransform();
    engine::Canvas* canvas = img->canvas();
    if (!rt || !canvas) return;
    engine::Canvas* root = canvas->rootCanvas();
    engine::Vector2 c = rt->rect().center();
    // Mapping the centre and a point one unit further on gives the shader an origin and the pixels
    // per unit: (960, 300) and (962, 302) on a screen 1080 high give origin (960, 780) and scale
    // (2, 2). Subtracting from the height turns a y counted from the bottom into one counted from
    // the top.
    engine::Vector2 s0 = root->WorldToScreen(rt->TransformPoint({c.x, c.y, 0}));
    engine::Vector2 s1 = root->WorldToScreen(rt->TransformPoint({c.x + 1, c.y + 1, 0}));
    img->material->SetVector(kMaskSpace, engine::Vector4(s0.x, static_cast<float>(engine::Screen::height()) - s0.y,
                                                         s1.x - s0.x, s1.y - s0.y));
}

void MaskGuideWindow::LateUpdate() {
    WindowBase::LateUpdate();
    // The popup animation scales the content, and the screen may change size.
    UpdateMaskSpace();
}

void MaskGuideWindow::SetTapCatcher(bool take) {
    if (engine::Image* img = clickImage.get()) img->raycastTarget = take;
}

void MaskGuideWindow::OnOpenAniEnd() {
    // Read before the base call, since that call may change the state. With no opening animation
    // under way, the hole is left alone and OnOpen is not reported.
    bool opening = isInAni() && !IsInCloseAni();
    WindowBase::OnOpenAniEnd();
    if (!opening) return;
    SetMaskByNowPage();
    if (para && para->OnOpen) {
        // A copy runs, so the handler may replace para or its OnOpen meanwhile.
        NoParameterDel onOpen = para->OnOpen;
        onOpen();
    }
}

void MaskGuideWindow::OnClick() {
    if (!masterData) return;
    // With three pages the taps lead to 1, 2 and 3; 3 is past the end and closes the window or,
    // without close-by-click, just gives up the taps.
    ++nowPage;
    if (nowPage < PageCount()) {
        ShowPage(nowPage);
        SetTapCatcher(TakesTouchesOn(nowPage));
    } else if (masterData->mask_close_by_click) {
        CloseWindow();
    } else {
        SetTapCatcher(false);
    }
}

void MaskGuideWindow::OnClose(std::shared_ptr<WindowParameter> p) { WindowBase::OnClose(std::move(p)); }

void MaskGuideWindow::OnCloseAniEnd() {
    // The hole closes before the base class finishes, and only when a close animation is under
    // way.
    if (IsOpen() && IsInCloseAni()) SetMaskArea(engine::Vector4(0));
    WindowBase::OnCloseAniEnd();
}

void MaskGuideWindow::OnClickBackButtonCantUse() {
    // A guide is never closed by the back key; the manager explains that in a notice.
    if (BaseUIManager* manager = BaseUIManager::Instance()) manager->OnClickBackInTutorial();
}

void MaskGuideWindow::Apply_Test_page_mask_pos() {
    std::vector<float> values;
    size_t start = 0;
    // Using <= lets a trailing comma add one more empty piece, which reads as 0.
    while (start <= test_page_mask_pos.size()) {
        size_t comma = test_page_mask_pos.find(',', start);
        std::string piece = test_page_mask_pos.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        values.push_back(ReadFloat(piece));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    values.resize(TutorialWindowMaster::pos_max_count, 0.0f);
    // Only the working copy changes, so the next ShowPage brings the master row's values back.
    page_mask_pos = values;
    // Written back in groups: text panel, arrow, hole, border area.
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ",";
        // The extra blanks do not disturb a second run, because strtof skips them in front of a
        // number.
        if (i == 1 || i == 3 || i == 7) text += "   ";
        text += engine::text::FloatText(values[i]);
    }
    test_page_mask_pos = text;
    SetMaskByNowPage();
    ApplyArrowAndPanel();
}
