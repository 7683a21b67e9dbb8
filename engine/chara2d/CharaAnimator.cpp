/*
 * Advances an animation clock by scaled frame time; it never wraps here, since
 * CharaModel::UpdatePose folds it into the duration.
 */
#include "engine/chara2d/CharaAnimator.h"

#include "engine/core/Time.h"

namespace engine::chara2d {

LUMORA_REGISTER(CharaAnimator);

void CharaAnimator::Play(const std::string& name) {
    animation = name;
    time = 0;
}

void CharaAnimator::Update() {
    time += static_cast<double>(Time::deltaTime()) * speed;
}

}  // namespace engine::chara2d
