#pragma once
// The kinds of login bonus (the bonus_type of the login-bonus records) and the stages of
// the login-bonus sequence the island runs when it opens.
enum class LoginBonusType : int {
    None = 0,
    Fortune = 1,  // the daily bonus
    Special = 2,
    Stamp = 11,   // the stamp cards
    max = 12,     // the end of the sequence
    Bottle = 13,
};
