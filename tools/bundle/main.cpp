// lumora_bundle: packs a resource folder into asset bundles and original_dl.manifest.
#include "BundleTool.h"

#include "engine/core/Log.h"

#include <cstdio>

int main(int argc, char** argv) {
    engine::Log::SetConsole(true);
    bundletool::Options options;
    std::string error;
    if (!bundletool::ParseArgs(argc, argv, options, error)) {
        if (error != "help") std::fprintf(stderr, "lumora_bundle: %s\n", error.c_str());
        std::fputs(bundletool::Usage(), error == "help" ? stdout : stderr);
        return error == "help" ? 0 : 2;
    }
    if (!bundletool::Run(options, error)) {
        std::fprintf(stderr, "lumora_bundle: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
