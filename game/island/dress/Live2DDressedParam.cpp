/*
 * Switches dress parts by parameter id: Set looks up the id's index in a map that Init fills from
 * the model, then writes the value at that index. Set runs Init itself on first use and again once
 * the model is gone.
 */
#include "game/island/dress/Live2DDressedParam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

LUMORA_REGISTER(Live2DDressedParam);

bool Live2DDressedParam::Init() {
    auto* model = GetComponentInParent<engine::chara2d::CharaModel>();
    if (!model) {
        engine::Log::Error("Live2DDressedParam : no character model on or above '" + gameObject()->name + "'");
        return false;
    }
    model->Build();
    model_ = model;
    parameters.clear();
    const auto& list = model->parameters();
    for (size_t i = 0; i < list.size(); ++i) parameters[list[i].id] = i;  // a later id replaces an earlier one
    built_ = true;
    return true;
}

void Live2DDressedParam::Set(const std::string& param, bool isShow) {
    if ((!built_ || !model_) && !Init()) return;
    engine::chara2d::CharaModel* model = model_.get();
    auto it = parameters.find(param);
    // The index is checked against the present list, which may be shorter than the one Init
    // mapped.
    if (it == parameters.end() || it->second >= model->parameters().size()) {
        engine::Log::Error(engine::text::Format("can't find param name is '{0}' on '{1}'", param, gameObject()->name));
        return;
    }
    model->parameters()[it->second].value = isShow ? 1.0f : 0.0f;
}
