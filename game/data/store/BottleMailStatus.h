#pragma once
// The bottle-mail state as the server reports it.
enum class BottleMailStatus : int { Unread = 0, read = 1, CantGet = 3 };
