// lumora_bundle: packs a resource folder into asset bundles and original_dl.manifest.
#include "BundleTool.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace {
// Exit codes of our own, so that a caller tells a refused input from a sanitizer's report
// (which exits with 1).
constexpr int kExitUsage = 2;
constexpr int kExitFailed = 3;
}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(true);
    bundletool::Options options;
    std::string error;
    if (!bundletool::ParseArgs(argc, argv, options, error)) {
        if (error != "help") std::fprintf(stderr, "lumora_bundle: %s\n", error.c_str());
        std::fputs(bundletool::Usage(), error == "help" ? stdout : stderr);
        return error == "help" ? 0 : kExitUsage;
    }
    if (!bundletool::Run(options, error)) {
        std::fprintf(stderr, "lumora_bundle: %s\n", error.c_str());
        return kExitFailed;
    }
    return 0;
}
