/*
 * Declares a dialog whose answer travels in two steps: a click handler stores it in select, and
 * the end of the closing animation turns it into a callback. The widgets are bound by the names
 * given in Fields, and the click handlers are reached by the names in Methods.
 */
#pragma once
// A message with one picture (a reward's icon or a given sprite), with OK or yes and no.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/ToTextAndPictWindowPara.h"
#include "game/framework/ui/WindowBase.h"

#include <vector>

class TextAndPictWindow : public WindowBase {
public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Contents;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::GameObject> btnOK;
    // Only the first two entries are switched on or off; further ones keep their template state.
    std::vector<engine::Ref<engine::GameObject>> Buttons;  // yes and no
    // Taken from the parameter on opening; empty means that nobody is told of an OK.
    NoParameterDel m_OnOkCloseAniEnd;
    // True after OK, false after close; read when the closing animation ends.
    bool select = false;

    void OnClick_OK();
    void OnClick_Close();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("Title", Title);
        v("Contents", Contents);
        v("Icon", Icon);
        v("btnOK", btnOK);
        v("Buttons", Buttons);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_OK", &TextAndPictWindow::OnClick_OK);
        m("OnClick_Close", &TextAndPictWindow::OnClick_Close);
    }
};
