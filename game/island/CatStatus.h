#pragma once
// Where an owned cat is (the cat record's status).
enum class CatStatus : int {
    None = 0,
    Near = 1,       // at home on the island
    Adventure = 2,  // away until release_end
    Far = 3,
};
