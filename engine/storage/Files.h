#pragma once
// File helpers for everything the game writes to disk, and where that disk is.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at `path` with `bytes` so that a crash or power cut leaves either the
// old file or the new one, never a half-written mix: temp file in the same folder, fsync,
// rename, fsync of the folder. Missing parent folders are created. On failure the old file
// is untouched, the reason is logged and the result is false.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// Whether fileName is one WriteFileAtomic gives its temp files (".<name>.tmp-XXXXXX").
bool IsAtomicWriteTempName(std::string_view fileName);
// Deletes what interrupted atomic writes (a kill, a power cut) left in folder and the
// folders below it: our temp names only, regular files only, and only those untouched for
// a minute, so a write still running in another process is never cut. Links are not
// followed. Returns how many files were removed; each one is logged.
int RemoveStaleTempFiles(const std::string& folder);

// The whole file, or nothing if it cannot be read (a missing file is not logged).
std::optional<std::string> ReadFile(const std::string& path);

// Creates the folder and its parents; true if it exists as a folder afterwards.
bool EnsureDirectory(const std::string& path);

// Renames a damaged file to "<path>.damaged-<UTC yyyyMMddTHHmmss>[-n]" so that it is kept
// for inspection and a fresh one can take its place. Never overwrites an earlier copy.
bool MoveAside(const std::string& path, std::string* newPath = nullptr);

// Where the game keeps its data. Empty environment variables count as unset, and relative
// XDG paths are ignored as the XDG rules ask. Empty only if no home folder can be found.
//   data:  $LUMORA_DATA_DIR, else $XDG_DATA_HOME/lumora, else ~/.local/share/lumora
//   cache: $XDG_CACHE_HOME/lumora, else ~/.cache/lumora
std::string DefaultDataDir();
std::string DefaultCacheDir();

struct DataFolders {
    static std::string DefaultDataDir() { return engine::DefaultDataDir(); }
    static std::string DefaultCacheDir() { return engine::DefaultCacheDir(); }
};

}  // namespace engine
