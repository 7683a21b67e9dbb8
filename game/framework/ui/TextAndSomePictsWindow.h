#pragma once
// A message with a row of reward icons and their counts, in a scroll view that scrolls
// sideways only from four icons on. Unlike the other dialogs it reports OK before its own
// close end, while it is still listed.
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/ToTextAndSomePictsWindowPara.h"
#include "game/framework/ui/WindowBase.h"

#include <vector>

class TextAndSomePictsWindow : public WindowBase {
public:
    static constexpr const char* NAME_ICON_VALUE = "Value";
    static constexpr const char* TEXT_VALUE = "×{0}";

    engine::Ref<engine::GameObject> iconTemplate;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtComent;
    engine::Ref<engine::GameObject> btnOK, btnYes, btnNo;
    // The parent of the icons inside the scroll view (not the window's own "content").
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ScrollRect> scroll;
    std::vector<float> posContent{150, 75, 0};
    NoParameterDel m_OnOKCloseAniEnd;
    bool isSelectOK = false;

    void OnClick_OK();
    void OnClick_Close();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("iconTemplate", iconTemplate);
        v("txtTitle", txtTitle);
        v("txtComent", txtComent);
        v("btnOK", btnOK);
        v("btnYes", btnYes);
        v("btnNo", btnNo);
        v("content", content);
        v("scroll", scroll);
        v("posContent", posContent);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_OK", &TextAndSomePictsWindow::OnClick_OK);
        m("OnClick_Close", &TextAndSomePictsWindow::OnClick_Close);
    }

private:
    // False when an icon lacked its count label (the rest stay unbuilt).
    bool BuildIcons(const std::vector<ObjData>& objs);
};
