#pragma once
// The story engine's play settings.
namespace engine::vn {

struct AdvConfig {
    // Skip mode: messages show whole and go on by themselves, waits are cut short.
    bool isSkip = false;
    // Characters revealed per second.
    float messageSpeed = 40;
    // Seconds a message stays in skip mode.
    float skipInterval = 0.08f;
};

}  // namespace engine::vn
