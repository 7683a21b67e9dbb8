/*
 * Holds the texts, equipment id and button callback of a notice. The shorter constructor fills the
 * small form; the longer one delegates to it and then adds the big form's values.
 */
#pragma once
// MapEquipPupopWindow: an equipment notice with its button and rights line; the big form adds a second text.
#include <string>
#include "game/framework/ui/WindowParameter.h"

class ToEquipPupopWindowPara : public WindowParameter {
public:
    ToEquipPupopWindowPara(std::string title, std::string content, std::string txtBtn, int id, NoParameterDel onClickBtn,
                           std::string copywriter)
        : Title(std::move(title)), Content(std::move(content)), TxtBtn(std::move(txtBtn)), EquipmentID(id),
          OnClickBtn(std::move(onClickBtn)), TxtCopywiter(std::move(copywriter)) {}
    // The sixth argument is the second text here but the rights line in the shorter form; here the
    // rights line comes last.
    ToEquipPupopWindowPara(std::string title, std::string content, std::string txtBtn, int id, NoParameterDel onClickBtn,
                           std::string secondContent, bool isBigWindow, std::string copywriter)
        : ToEquipPupopWindowPara(std::move(title), std::move(content), std::move(txtBtn), id, std::move(onClickBtn),
                                 std::move(copywriter)) {
        // Assigned in the body because a delegating constructor cannot initialise members as well.
        SecondContent = std::move(secondContent);
        IsBigWindow = isBigWindow;
    }
    std::string Title, Content, SecondContent, TxtBtn;
    int EquipmentID = 0;
    NoParameterDel OnClickBtn;
    std::string TxtCopywiter;
    bool IsBigWindow = false;
};
