/*
 * Takes the reward list by value and moves it in, so the window's list is independent of the
 * caller's.
 */
#pragma once
// The presents received together, for MapAcceptAllWindow.
#include "game/data/requests/ObjData.h"
#include <vector>
#include "game/framework/ui/WindowParameter.h"

class ToAcceptAllWinfowPara : public WindowParameter {
public:
    explicit ToAcceptAllWinfowPara(std::vector<ObjData> datas) : ObjDatas(std::move(datas)) {}
    std::vector<ObjData> ObjDatas;
};
