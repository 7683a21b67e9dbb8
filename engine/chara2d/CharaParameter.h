#pragma once
// One named float parameter of a live character model (a dress part's switch, say).
#include <string>

namespace engine::chara2d {

struct CharaParameter {
    std::string id;
    float value = 0;
    float defaultValue = 0;
    float min = 0;
    float max = 1;
};

}  // namespace engine::chara2d
