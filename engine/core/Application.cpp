/*
 * Holds the application's run state and finds its folders, host details and way of opening links.
 * The setters for frame rate, quit and pause act only on a real change, so repeated calls neither
 * log nor broadcast again. Configure stores the start values, and its headless flag later keeps
 * OpenURL from starting a browser.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {
std::function<void(const std::string&)> g_openUrl;
}

void Application::SetTargetFrameRate(int fps) {
    if (fps == targetFrameRate_) return;
    targetFrameRate_ = fps;
    Log::Infof("target frame rate: {}", fps);
}

void Application::Quit() {
    if (quitting_) return;
    quitting_ = true;
    Log::Info("application quit requested");
}

void Application::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Stored before the broadcast, so a listener that sets the same state again returns at once
    // instead of recursing.
    paused_ = paused;
    World::Get().BroadcastPause(paused);
}

void Application::Configure(bool headless, std::string dataPath, std::string cachePath, std::string company,
                            std::string identifier) {
    headless_ = headless;
    dataPath_ = std::move(dataPath);
    cachePath_ = std::move(cachePath);
    // An empty company or identifier keeps the earlier value, whereas the paths above are replaced
    // even by empty ones.
    if (!company.empty()) companyName_ = std::move(company);
    if (!identifier.empty()) identifier_ = std::move(identifier);
}

void Application::SetOpenUrlHandler(std::function<void(const std::string&)> fn) { g_openUrl = std::move(fn); }

void Application::OpenURL(const std::string& url) {
    Log::Infof("OpenURL: {}", url);
    // A handler takes every address, whatever its scheme and even when headless; the checks below
    // concern the browser only.
    if (g_openUrl) {
        g_openUrl(url);
        return;
    }
    if (headless_) return;
    // Only web addresses go to the browser, passed as one argument (no shell).
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return;
    pid_t pid = fork();
    if (pid == 0) {
        execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
        // Reached only if execlp failed. _exit skips the exit handlers and stream buffers the
        // child inherited from the parent.
        _exit(127);
    }
}

std::string Application::executablePath() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

bool Application::FindContentFolders(ContentFolders& out, std::string* error) {
    namespace fs = std::filesystem;
    auto layout = [&](const fs::path& base, const char* origin) {
        out.resources = (base / "resources").string();
        out.generated = (base / "generated").string();
        out.config = (base / "config").string();
        out.origin = origin;
    };
    std::error_code ec;
    // A variable set to nothing counts as unset. Once set, a missing folder is an error rather
    // than a reason to try the next place.
    if (const char* env = std::getenv("LUMORA_RESOURCES"); env && *env) {
        fs::path base(env);
        for (const char* sub : {"resources", "config"}) {
            if (!fs::is_directory(base / sub, ec)) {
                if (error) *error = "LUMORA_RESOURCES=" + base.string() + " has no " + sub + "/ folder";
                return false;
            }
        }
        layout(base, "LUMORA_RESOURCES");
        return true;
    }
    // An installed game never reads the folders it was built from, even when they exist.
    if (std::string exe = executablePath(); !exe.empty()) {
        // An executable at /usr/bin/game looks in /usr/share/lumora.
        fs::path base = fs::path(exe).parent_path().parent_path() / "share" / "lumora";
        if (fs::is_directory(base / "resources", ec) && fs::is_directory(base / "config", ec)) {
            layout(base, "installed");
            return true;
        }
    }
    // Paths fixed at build time, returned without checking that they exist.
    out.resources = LUMORA_RESOURCE_DIR;
    out.generated = LUMORA_GENERATED_DIR;
    out.config = LUMORA_CONFIG_DIR;
    out.origin = "build tree";
    return true;
}

std::string Application::operatingSystem() {
    struct utsname u {};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

std::string Application::deviceModel() {
    std::ifstream f("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (f && std::getline(f, model) && !model.empty()) return model;
    struct utsname u {};
    // Falls back to the machine's architecture, such as x86_64, when the product name can't be
    // read or is empty.
    if (uname(&u) == 0) return u.machine;
    return "PC";
}

}  // namespace engine
