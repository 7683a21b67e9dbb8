#pragma once
// The choice of the hero's sex before the first user is made: the choosing layout (both
// figures, the two sex buttons, the close button), the confirming layout (the chosen
// figure alone, yes and no), then the creation of the user, its login and the way out
// of the title.
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/requests/SexType.h"
#include "game/data/requests/UserInit.h"
#include "game/framework/ui/WindowBase.h"

#include <memory>
#include <string>
#include <vector>

class SexSelectWindow : public WindowBase {
public:
    SexSelectWindow();

    // The yes/no pair (children "Yes" and "No") and the two sex buttons (children "Boy"
    // and "Girl"); their buttons are wired in code, as they pass arguments.
    engine::Ref<engine::GameObject> objYesNoButtons;
    engine::Ref<engine::GameObject> objSexButtons;
    engine::Ref<engine::Text> txtComment;
    // Index 0 the boy, index 1 the girl.
    std::vector<engine::Ref<engine::GameObject>> objCharas;
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Vector3> posSelect;
    std::vector<engine::Vector3> posConfirm;
    std::vector<float> scaleSelect;
    std::vector<float> scaleConfirm;
    std::string TEXT_SELECT_SEX;
    std::string TEXT_CONFIRM;
    std::string TEXT_BOY;
    std::string TEXT_GIRL;
    static constexpr const char* NAME_COVER = "Cover";
    engine::Ref<engine::GameObject> objCover;
    SexType select = SexType::boy;

    void OnClick_Sex(int sex);
    void OnClick_YesNo(bool flag);
    void OnClick_Close();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnClickBackButton() override;
    void Awake() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("objYesNoButtons", objYesNoButtons);
        v("objSexButtons", objSexButtons);
        v("txtComment", txtComment);
        v("objCharas", objCharas);
        v("btnClose", btnClose);
        v("posSelect", posSelect);
        v("posConfirm", posConfirm);
        v("scaleSelect", scaleSelect);
        v("scaleConfirm", scaleConfirm);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Close", &SexSelectWindow::OnClick_Close);
    }

private:
    void Setup();
    void SelectSex(SexType sex);
    void CreateUser(SexType sex);
    void OnCreateNewUser(std::shared_ptr<UserInit> userInit, bool isError);
    static void GetUserData();
    void PlaceChara(size_t i, const std::vector<engine::Vector3>& pos, const std::vector<float>& scale);
    void WireButton(engine::GameObject* parent, const std::string& child, std::function<void()> fn);
};
