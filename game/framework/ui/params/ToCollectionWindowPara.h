/*
 * Tells the window whose collections it shows and hands it the list.
 */
#pragma once
// CollectionWindow: the player's or a friend's collections.
#include "game/framework/ui/params/PlayerKind.h"
#include <memory>
#include <vector>
#include "game/framework/ui/WindowParameter.h"

class CollectionListData;

class ToCollectionWindowPara : public WindowParameter {
public:
    ToCollectionWindowPara(PlayerKind player, std::vector<std::shared_ptr<CollectionListData>> data)
        : Player(player), Data(std::move(data)) {}
    PlayerKind Player = PlayerKind::User;
    // The vector belongs to this parameter but its entries are shared, so changes to an entry show
    // everywhere.
    std::vector<std::shared_ptr<CollectionListData>> Data;
};
