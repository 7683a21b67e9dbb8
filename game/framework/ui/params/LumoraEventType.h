#pragma once
// The event group a stage belongs to (10 big, 20 small, 30 middle events; 0 none). Declared
// here without its members so that the stage parameters build before the events do.
namespace LumoraProject {
enum class EventType : int;
}  // namespace LumoraProject
