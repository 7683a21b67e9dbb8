#pragma once
// Facts about the running application and the device.
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer = 13, Android = 11, IPhonePlayer = 8 };

class Application {
public:
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps);
    static void Quit();
    static bool isQuitting() { return quitting_; }
    static bool isPlaying() { return true; }
    static bool isFocused() { return !paused_; }
    static bool isHeadless() { return headless_; }
    // The game's target platform; its Android bridges are stand-ins on the desktop.
    static RuntimePlatform platform() { return RuntimePlatform::Android; }
    static bool isEditor() { return false; }
    static const std::string& version() { return version_; }
    static const std::string& identifier() { return identifier_; }
    static const std::string& companyName() { return companyName_; }
    static const std::string& productName() { return productName_; }
    static const std::string& persistentDataPath() { return dataPath_; }
    static const std::string& temporaryCachePath() { return cachePath_; }
    static std::string systemLanguage() { return "Japanese"; }
    // Opens an address in the desktop's browser (window mode only; logged always).
    static void OpenURL(const std::string& url);

    // Device facts of the running system.
    static std::string operatingSystem();
    static std::string deviceModel();

    // Where the built-in resources, the generated art and sound and the default settings
    // are: the folder $LUMORA_RESOURCES names when set, else an installed layout beside the
    // executable (<prefix>/bin/lumora with <prefix>/share/lumora), else the source and build
    // trees the executable was built from. Each of the first two holds resources/,
    // generated/ and config/.
    struct ContentFolders {
        std::string resources;
        std::string generated;
        std::string config;
        std::string origin;  // "LUMORA_RESOURCES", "installed" or "build tree"
    };
    static bool FindContentFolders(ContentFolders& out, std::string* error);
    // The running executable's path (empty when the system does not tell).
    static std::string executablePath();

    // Main loop side.
    static void Configure(bool headless, std::string dataPath, std::string cachePath, std::string company,
                          std::string identifier);
    static void SetPaused(bool paused);
    static void ResetQuit() { quitting_ = false; }
    static void SetOpenUrlHandler(std::function<void(const std::string&)> fn);

private:
    static inline int targetFrameRate_ = -1;
    static inline bool quitting_ = false;
    static inline bool paused_ = false;
    static inline bool headless_ = true;
    static inline std::string version_ = LUMORA_VERSION;
    static inline std::string identifier_ = "com.lumorastudio.lumora";
    static inline std::string companyName_ = "Lumora Studio";
    static inline std::string productName_ = "Lumora";
    static inline std::string dataPath_;
    static inline std::string cachePath_;
};

}  // namespace engine
