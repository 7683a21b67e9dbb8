#pragma once
// Sent by the data store right after an answer was stored; Api names the command.
#include "game/data/net/ApiDefine.h"

class DataUpdateEventArgs {
public:
    DataUpdateEventArgs() = default;
    explicit DataUpdateEventArgs(ApiDefine api) : Api(api) {}
    ApiDefine Api = ApiDefine::none;
};
