#pragma once
// The player's key-value store: small settings and progress flags kept across runs.
//
// One SQLite file, one row per key. Every Set is its own committed transaction (WAL,
// synchronous=NORMAL), so a crash of the game loses nothing that was set before it.
// Until Open is called, and after Close, the store lives in memory, so code that runs
// without a data folder still works (and forgets). Main thread only.
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    // Opens (or creates) the store file; the main loop passes "<data dir>/prefs.sqlite".
    // A damaged or foreign file is moved aside and replaced by a fresh store. Returns
    // false if no file could be used; the store then stays in memory.
    static bool Open(const std::string& file);
    // Flushes and closes the file; the store goes back to memory (and is empty).
    static void Close();
    // The open file, empty while in memory.
    static const std::string& path();

    // A value read as another type than it was set with gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes are already durable; this folds the write-ahead log into the main file.
    static void Save();
};

}  // namespace engine
