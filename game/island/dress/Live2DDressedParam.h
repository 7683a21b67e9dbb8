#pragma once
// On the root of every character model template: the model's parameters by id, so the
// dress-up tables can switch dress parts on (1.0) and off (0.0).
#include "engine/chara2d/CharaModel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <map>
#include <string>

class Live2DDressedParam : public engine::Behaviour {
public:
    // Maps the parameters of the model component on this object or above; false (logged)
    // without one.
    bool Init();
    // The parameter becomes 1.0 when isShow, else 0.0; an id the model lacks is logged.
    void Set(const std::string& param, bool isShow);
    bool IsBuilt() const { return built_; }
    engine::chara2d::CharaModel* Model() const { return model_.get(); }

private:
    std::map<std::string, size_t> parameters;  // id -> index among the model's parameters
    engine::Ref<engine::chara2d::CharaModel> model_;
    bool built_ = false;
};
