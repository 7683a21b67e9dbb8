#pragma once
// Shared set-up of the fuzz targets. Each target is one fuzz_<name>.cpp with
// LLVMFuzzerTestOneInput; the normal test build compiles the same file into the corpus
// replay (under another entry name), so a target keeps its helpers in an anonymous
// namespace and reaches the engine only through these functions.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Log lines still reach sinks (the replay counts refusals); only the console is spared.
inline void Quiet() {
    static const bool done = [] {
        engine::Log::SetConsole(false);
        return true;
    }();
    (void)done;
}

// A headless engine with a data folder of its own, started once per process and kept
// (the fuzzer never returns to tear it down; the replay shuts it down at its end).
inline void Engine() {
    static const bool started = [] {
        Quiet();
        char tmpl[] = "/tmp/lumora-fuzz-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        engine::EngineConfig c;
        c.headless = true;
        c.fixedDt = 0.1f;
        if (dir) {
            c.dataDir = std::string(dir) + "/data";
            c.cacheDir = std::string(dir) + "/cache";
        }
        engine::Settings::Clear();
        std::string error;
        if (!engine::Settings::Load(LUMORA_CONFIG_DIR, "", &error))
            engine::Settings::LoadFromJson({{"serverType", "Local"}, {"assetMode", "Local_Resources"}});
        return engine::Engine::Init(c, &error);
    }();
    if (!started) std::abort();
}

}  // namespace fuzz
