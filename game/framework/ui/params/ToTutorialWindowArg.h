#pragma once
// PuzzleTutorialWindow: the tutorial text id, what runs when it starts to close (the base OnClose) and once it shows.

#include "game/framework/ui/WindowParameter.h"

class ToTutorialWindowArg : public WindowParameter {
public:
    ToTutorialWindowArg(int iD, NoParameterDel onClose, NoParameterDel onOpen) : ID(iD), OnOpen(std::move(onOpen)) {
        OnClose = std::move(onClose);
    }
    int ID = 0;
    NoParameterDel OnOpen;
};
