#pragma once
// The message and question dialog of the whole game: a title, a text, and either one OK
// button or yes and no. The result goes back through the parameter's callbacks after the
// dialog has closed, so a caller may open the next window from there.
//
// Template (UI/TextWindow): "content" with the labels and buttons; OK and yes call
// OnClick_OK, no and the close button OnClick_Close.
#include "engine/ui/Text.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/framework/ui/WindowBase.h"

#include <vector>

class TextWindow : public WindowBase {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> btnOK;
    std::vector<engine::Ref<engine::GameObject>> Buttons;  // yes and no
    // The sorting order the dialog's own canvas takes when it is to be drawn over all.
    int frontOfAllSortingOrder = 30000;

    bool select = false;
    NoParameterDel m_OnOKCloseAniEnd;
    BoolParameterDel m_OnBoolCloseAniEnd;

    void OnClick_OK();
    void OnClick_Close();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("title", title);
        v("text", text);
        v("btnOK", btnOK);
        v("Buttons", Buttons);
        v("frontOfAllSortingOrder", frontOfAllSortingOrder);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_OK", &TextWindow::OnClick_OK);
        m("OnClick_Close", &TextWindow::OnClick_Close);
    }
};
