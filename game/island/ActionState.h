#pragma once
// The actions a character on the island can be in, shared by every action machine; the
// player machine builds the Player* states, the cat machines the Cat* ones.
#include <string_view>

enum class ActionState : int {
    PlayerIdle = 0,
    PlayerMove = 1,
    PlayerNap = 2,
    PlayerSit = 3,
    PlayerSing = 4,
    PlayerReading = 5,
    CatEat = 6,
    CatMove = 7,
    CatSleep = 8,
    CatIdle = 9,
    CatSitdown = 10,
};

// The member's name ("CatSleep"); empty for a value outside the enumeration.
constexpr std::string_view ActionStateName(ActionState s) {
    constexpr std::string_view names[] = {"PlayerIdle", "PlayerMove", "PlayerNap",  "PlayerSit",
                                          "PlayerSing", "PlayerReading", "CatEat",  "CatMove",
                                          "CatSleep",   "CatIdle",    "CatSitdown"};
    const int i = static_cast<int>(s);
    return i >= 0 && i < 11 ? names[i] : std::string_view{};
}
