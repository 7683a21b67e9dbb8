#pragma once
// The dress item popup: the item's picture, a title, one or two texts, an optional button
// and the item's rights notice. The button runs the parameter's callback and closes.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/WindowBase.h"
#include "game/framework/ui/params/ToEquipPupopWindowPara.h"

class MapEquipPupopWindow : public WindowBase {
public:
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtContent;
    engine::Ref<engine::Text> txtSecondContent;
    engine::Ref<engine::Text> txtCopyright;
    engine::Ref<engine::Text> txtButton;
    engine::Ref<engine::GameObject> btnAction;
    engine::Ref<engine::Image> imgItem;

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnClick_Button();
    void OnClick_Close() { CloseWindow(); }

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("txtTitle", txtTitle);
        v("txtContent", txtContent);
        v("txtSecondContent", txtSecondContent);
        v("txtCopyright", txtCopyright);
        v("txtButton", txtButton);
        v("btnAction", btnAction);
        v("imgItem", imgItem);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Button", &MapEquipPupopWindow::OnClick_Button);
        m("OnClick_Close", &MapEquipPupopWindow::OnClick_Close);
    }

private:
    NoParameterDel onClickBtn;
};
