// The preferences file (prefs.sqlite) as a previous run, a damaged disk or another program
// left it: opened, read, written and closed. A file that is no store is set aside.
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "FuzzSupport.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    namespace fs = std::filesystem;
    static const std::string dir = [] {
        char tmpl[] = "/tmp/lumora-fuzz-prefs-XXXXXX";
        const char* d = mkdtemp(tmpl);
        return std::string(d ? d : "/tmp");
    }();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    const std::string file = dir + "/prefs.sqlite";
    {
        FILE* f = std::fopen(file.c_str(), "wb");
        if (!f) return 0;
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    engine::Prefs::Open(file);
    (void)engine::Prefs::GetInt("uuid");
    (void)engine::Prefs::GetString("userId");
    (void)engine::Prefs::GetFloat("BGM", 1.0f);
    (void)engine::Prefs::HasKey("agreement");
    engine::Prefs::SetString("fuzz", "value");
    engine::Prefs::SetInt("fuzz_n", 1);
    engine::Prefs::DeleteKey("fuzz");
    engine::Prefs::Save();
    engine::Prefs::Close();
    return 0;
}
