#pragma once
// Whose collection or profile a window shows.
enum class PlayerKind : int { User = 0, Friend = 1 };
