#pragma once
// Runs a short Python program for a test (the independent server-side readers), with
// input on stdin, and gives back what it printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

struct PythonResult {
    int status = -1;
    std::string out;
};

// program is run with the fake server's folder on the import path; input goes in through
// a temporary file so that nothing of it lands on a command line.
inline PythonResult RunPython(const std::string& program, const std::string& input) {
    namespace fs = std::filesystem;
    char dirTmpl[] = "/tmp/lumora-py-XXXXXX";
    const char* dir = mkdtemp(dirTmpl);
    PythonResult r;
    if (!dir) return r;
    const fs::path base(dir);
    std::ofstream(base / "program.py") << program;
    std::ofstream(base / "input.txt", std::ios::binary) << input;
    const std::string cmd = "cd '" LUMORA_TEST_SOURCE_DIR "/fake_server' && python3 '" + (base / "program.py").string() +
                            "' < '" + (base / "input.txt").string() + "' 2>&1";
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        r.status = pclose(p);
    }
    std::error_code ec;
    fs::remove_all(base, ec);
    return r;
}
