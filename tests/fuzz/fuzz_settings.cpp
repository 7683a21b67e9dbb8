// A settings file (--config, $LUMORA_CONFIG, the included files), read and merged over
// the defaults as the start-up does.
#include "FuzzSupport.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    nlohmann::json parsed;
    std::string error;
    if (!engine::Settings::Parse(std::string(fuzz::Bytes(data, size)), "fuzz.json", parsed, &error)) return 0;
    nlohmann::json base = {{"serverType", "Local"}, {"frameRate", 30}, {"servers", {{"Local", {{"api", ""}}}}}};
    engine::Settings::MergeChecked(base, parsed, "fuzz.json", &error);
    return 0;
}
