#pragma once
// The bundle packer: a resource folder in, bundles and original_dl.manifest out.
#include <string>
#include <vector>

namespace bundletool {

struct Options {
    std::string resourceFolder;
    std::string outFolder;
    std::string layoutFile;           // empty: one bundle per top-level entry
    std::vector<std::string> first;   // keys whose bundles the first start fetches first
    std::string prefix = "assets/resources/";
    bool quiet = false;
};

// Parses the command line; false with a message in error (usage problems).
bool ParseArgs(int argc, char** argv, Options& out, std::string& error);
// Builds everything; false with a message in error.
bool Run(const Options& options, std::string& error);
const char* Usage();

}  // namespace bundletool
