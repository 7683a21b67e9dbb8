#pragma once
// A stage file as it is stored: the move limit, the board text and the clear rules.
#include <string>
#include <vector>

struct StageFile {
    int Count = 0;
    std::string Board;
    std::vector<std::string> Rule;
    // "stage_" and the id; set by the loader, not read from the file.
    std::string FileName;
};
