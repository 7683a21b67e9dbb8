#pragma once
// Runs a system tool (openssl, base64, sha512sum) on bytes written to a temporary
// file, so known-answer tests compare against an implementation that is not ours.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

#include "engine/crypto/Bytes.h"

namespace crypto_test {

class ScratchFile {
public:
    explicit ScratchFile(engine::crypto::ByteView bytes) {
        std::string pattern = ::testing::TempDir() + "lumora_crypto_XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) return;
        path_ = pattern;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
    ~ScratchFile() {
        if (!path_.empty()) std::remove(path_.c_str());
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline bool HaveTool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The tool's standard output, or nullopt when it exits with an error. The command
// is built only from fixed words, hexadecimal digits and our own temporary path.
inline std::optional<std::string> RunTool(const std::string& command) {
    std::FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    if (::pclose(pipe) != 0) return std::nullopt;
    return out;
}

}  // namespace crypto_test
