#pragma once
// How AniOffWindow is opened: isLocalConnection keeps its switches off the server.
#include "game/framework/ui/WindowParameter.h"

class AniOffWindowParamater : public WindowParameter {
public:
    explicit AniOffWindowParamater(bool isLocalConnection) : isLocalConnection(isLocalConnection) {}

    bool isLocalConnection = false;
};
