#pragma once
// The headless engine every benchmark measures: 750x1334 at 60 frames per second, quiet log.
// And the built game started from outside, for the benchmarks that time or weigh a real run.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

inline void StartBenchEngine() {
    engine::Log::SetConsole(false);
    engine::EngineConfig c;
    c.headless = true;
    c.fixedDt = 1.0f / 60.0f;
    c.width = 750;
    c.height = 1334;
    engine::Engine::Init(c);
}

// The built `lumora`: $LUMORA_BIN, else next to this program's folder.
inline std::string GameBinary() {
    if (const char* given = std::getenv("LUMORA_BIN"); given && *given) return given;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "lumora";
    return (self.parent_path().parent_path() / "lumora").string();
}

// One run of the game in a fresh temporary folder of its own: its data folder and cache
// folder lie inside, its console output is dropped. The folder goes with this object (the
// game is killed first when it still runs).
class BenchGame {
public:
    // Makes the folder "/tmp/lumora-bench-<prefix>-XXXXXX"; on failure error() says so.
    explicit BenchGame(const std::string& prefix) {
        std::string tmpl = "/tmp/lumora-bench-" + prefix + "-XXXXXX";
        if (const char* dir = mkdtemp(tmpl.data())) root_ = dir;
        else error_ = "no temporary folder";
    }
    ~BenchGame() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    const std::string& root() const { return root_; }
    pid_t pid() const { return pid_; }
    const std::string& error() const { return error_; }

    // Starts `binary --headless --data-dir <root>/data` followed by args, with extra
    // environment entries ("NAME=value"); false (and error()) when it cannot start.
    bool Start(const std::string& binary, const std::vector<std::string>& args,
               const std::vector<std::string>& extraEnv = {}) {
        if (root_.empty()) return false;
        std::vector<std::string> all = {binary, "--headless", "--data-dir", root_ + "/data"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "XDG_CACHE_HOME=", 15) != 0) env.push_back(*e);
        env.push_back("XDG_CACHE_HOME=" + root_ + "/cache");
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned == 0) return true;
        pid_ = 0;
        error_ = "cannot start " + binary + ": " + std::strerror(spawned);
        return false;
    }
    // True once the game has ended (reaped).
    bool Ended() {
        if (pid_ <= 0) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == 0) return false;
        pid_ = 0;
        return true;
    }
    void Kill() {
        if (pid_ > 0) kill(pid_, SIGKILL);
    }
    void Wait() {
        int status = 0;
        if (pid_ > 0) waitpid(pid_, &status, 0);
        pid_ = 0;
    }

private:
    std::string root_;
    pid_t pid_ = 0;
    std::string error_;
};
