#pragma once
// Feeds a walking character's animator with the squared speed of its navigation agent
// (the float "velocity"). Without an animator it switches itself off.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/NavAgent.h"

class MotionHandler : public engine::Behaviour {
public:
    engine::Ref<engine::NavAgent> m_Agent;
    engine::Ref<engine::Animator> m_Animator;
    float m_Velocity = 0;

    void Start() override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("m_Animator", m_Animator);
    }
};
