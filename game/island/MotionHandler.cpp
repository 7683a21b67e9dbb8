/*
 * Start looks the agent up once; Update then sends the dot product of its velocity with itself, so
 * (3, 0, 4) arrives as 25, and animator thresholds must be squared too.
 */
#include "game/island/MotionHandler.h"

#include "engine/core/GameObject.h"

LUMORA_REGISTER(MotionHandler);

void MotionHandler::Start() {
    m_Agent = GetComponent<engine::NavAgent>();
    if (!m_Animator) SetEnabled(false);
}

void MotionHandler::Update() {
    engine::NavAgent* agent = m_Agent.get();
    engine::Animator* animator = m_Animator.get();
    if (!agent || !animator) return;
    const engine::Vector3 v = agent->velocity();
    m_Velocity = glm::dot(v, v);
    animator->SetFloat("velocity", m_Velocity);
}
