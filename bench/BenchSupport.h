#pragma once
// The headless engine every benchmark measures: 750x1334 at 60 frames per second, quiet log.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

inline void StartBenchEngine() {
    engine::Log::SetConsole(false);
    engine::EngineConfig c;
    c.headless = true;
    c.fixedDt = 1.0f / 60.0f;
    c.width = 750;
    c.height = 1334;
    engine::Engine::Init(c);
}
