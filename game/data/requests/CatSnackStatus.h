#pragma once
// How a cat comes along into the puzzles (character_puzzle's status, and the cat
// record's status_puzzle_chara).
namespace LumoraProject {

enum class CatSnackStatus : int {
    NONE = 0,       // not coming along; clears a treat or a lock
    ONLY_ONCE = 1,  // a treat was given: joins the next puzzle
    LOCK = 10,      // locked, as the server reports it; the client never sends it
    IN_ROCK = 11,   // locked in by the player: joins every puzzle until unlocked
};

}  // namespace LumoraProject
