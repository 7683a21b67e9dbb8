#pragma once
// Everything the game registers with the engine before the first scene loads: the
// scenes, the start-up hook and the per-frame pumps of the platform stand-ins.
#include <string>

namespace lumora {

// Safe to call more than once.
void SetupGame();
// The scene names the build holds.
bool IsGameScene(const std::string& name);

}  // namespace lumora
