#pragma once
// The puzzle items, by the numbers the server uses for them.
namespace LumoraProject {
enum class Item : int { None = 0, SkillGaugeMax = 1, ColorBombDeploy = 2, LineBombDeploy = 3, Shovel = 4 };
}  // namespace LumoraProject
