#pragma once
// The arguments of the tutorial guides (MaskGuideWindow, ImgGuideWindow): the guide's
// master row, and what runs when it starts to close (the base OnClose) and once it shows.
#include "game/data/master/TutorialWindowMaster.h"
#include "game/framework/ui/WindowParameter.h"

#include <memory>

class ToGuideWindowPara : public WindowParameter {
public:
    ToGuideWindowPara(std::shared_ptr<TutorialWindowMaster> masterData, NoParameterDel onClose, NoParameterDel onOpen)
        : MasterData(std::move(masterData)), OnOpen(std::move(onOpen)) {
        OnClose = std::move(onClose);
    }

    std::shared_ptr<TutorialWindowMaster> MasterData;
    // Runs once the guide is shown.
    NoParameterDel OnOpen;
};
