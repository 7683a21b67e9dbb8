#pragma once
// FriendInvitationWindow: per social network, whether the account is linked.
#include <vector>
#include "game/framework/ui/WindowParameter.h"

class ToInvitationWindowPara : public WindowParameter {
public:
    explicit ToInvitationWindowPara(std::vector<bool> isConnectSNS) : IsConnectSNS(std::move(isConnectSNS)) {}
    std::vector<bool> IsConnectSNS{false, false};
};
