#pragma once
// MapStartAdventureWindow: the cat going out, when it returns, its state, and whether a task sends it.
#include <string>
#include "game/framework/ui/WindowParameter.h"

// The cat's state as the island keeps it.
enum class CatStatus : int;

class ToStartAdventureWindowPara : public WindowParameter {
public:
    ToStartAdventureWindowPara(int catID, std::string returnDate, CatStatus state, bool isTask)
        : CatID(catID), ReturnDate(std::move(returnDate)), State(state), IsTask(isTask) {}
    int CatID = 0;
    std::string ReturnDate;
    CatStatus State{};
    bool IsTask = false;
};
