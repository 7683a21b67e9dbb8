/*
 * Bundles the profile, its owner's kind and the collection list for one window.
 */
#pragma once
// MapProfileWindow: a player's profile and collections.
#include "game/framework/ui/params/PlayerKind.h"
#include <memory>
#include <vector>
#include "game/framework/ui/WindowParameter.h"

class ProfileData;
class CollectionListData;

class ToProfileWindowPara : public WindowParameter {
public:
    // The initialisers follow the members' declaration order, in which they run, rather than the
    // argument order.
    ToProfileWindowPara(std::shared_ptr<ProfileData> data, PlayerKind kind, std::vector<std::shared_ptr<CollectionListData>> list)
        : Player(kind), Data(std::move(data)), List(std::move(list)) {}
    PlayerKind Player = PlayerKind::User;
    std::shared_ptr<ProfileData> Data;
    std::vector<std::shared_ptr<CollectionListData>> List;
};
