#pragma once
// The canvas a window goes on, and what the back key does to a window that allows it.
// Both are template settings of every window.
enum class UICanvas : int { Back = 0, Middle = 1, Front = 2 };

enum class ActionByBackButton : int { Close = 0, Quit = 1, None = 2 };
