/*
 * Fills the popup from its opening parameter and keeps that parameter's callback until the button
 * is pressed.
 */
#include "game/meta/MapEquipPupopWindow.h"

#include "engine/core/GameObject.h"
#include "game/data/assets/ResourcesLoader.h"

LUMORA_REGISTER(MapEquipPupopWindow);

void MapEquipPupopWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    auto para = ParameterAs<ToEquipPupopWindowPara>();
    if (!para) return;
    if (txtTitle) txtTitle->text = para->Title;
    if (txtContent) txtContent->text = para->Content;
    if (txtSecondContent) {
        txtSecondContent->text = para->SecondContent;
        // An empty second text switches off its whole object; the button below follows the same
        // rule with its caption.
        txtSecondContent->gameObject()->SetActive(!para->SecondContent.empty());
    }
    if (txtCopyright) txtCopyright->text = para->TxtCopywiter;
    if (txtButton) txtButton->text = para->TxtBtn;
    onClickBtn = para->OnClickBtn;
    if (btnAction) btnAction->SetActive(!para->TxtBtn.empty());
    if (imgItem) ResourcesLoader::Instance()->LoadEquipIconSprite(imgItem.get(), para->EquipmentID);
}

void MapEquipPupopWindow::OnClick_Button() {
    if (onClickBtn) {
        // Run from a copy, so the callable stays alive even if the call replaces or clears the
        // member.
        NoParameterDel run = onClickBtn;
        run();
    }
    CloseWindow();
}
