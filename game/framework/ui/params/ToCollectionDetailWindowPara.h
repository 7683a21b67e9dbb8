/*
 * Hands the window one collection entry together with the callback for its button.
 */
#pragma once
// CollectionDetailWindow: the collection entry and what its button does.
#include <memory>
#include "game/framework/ui/WindowParameter.h"

// Declaring the class is enough here, since a shared_ptr can hold an incomplete type.
class CollectionListItemData;

class ToCollectionDetailWindowPara : public WindowParameter {
public:
    ToCollectionDetailWindowPara(std::shared_ptr<CollectionListItemData> data, NoParameterDel onClickEvent)
        : Data(std::move(data)), OnClickEvent(std::move(onClickEvent)) {}
    std::shared_ptr<CollectionListItemData> Data;
    NoParameterDel OnClickEvent;
};
