#pragma once
// The server layer's texts for the player, each through the localisation lookup.
#include <string>

class ErrorMessages {
public:
    static std::string NOREASON();
    static std::string NETWORK_CANT_REACH();
    static std::string NETWORK_TIME_OUT();
    static std::string ASSETBUNDLE_ERROR();
    static std::string INVALID_JSON();
    static std::string EVENT_OUTDATED();
    static std::string EVENT_OUTOFDATE();
};
