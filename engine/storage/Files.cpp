/*
 * Reads, replaces and sets aside whole files through POSIX calls, and works out the data and cache
 * folders from the environment. A write fills a temp file beside its target, syncs it and renames
 * it over the target. IsAtomicWriteTempName recognises the names of those temp files, and
 * RemoveStaleTempFiles relies on it to sweep up leftovers, so the name pattern has to stay the
 * same in both. The functions share no state; failure comes back as false, nullopt or an empty
 * string.
 */
#include "engine/storage/Files.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Closes a descriptor on every path out of a function.
struct FdGuard {
    int fd = -1;
    ~FdGuard() {
        if (fd >= 0) ::close(fd);
    }
    // Hands the descriptor over. With fd at -1 the destructor leaves it alone; closing the number
    // twice could hit another file that has since been given it.
    int Release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

// write may take only part of the bytes: if it takes 60000 of 100000, p moves on by 60000 and the
// loop goes round for the other 40000. Empty input succeeds without a call. On false, errno still
// tells the reason, which fail in WriteFileAtomic logs.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal came before anything was written; the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Without this the rename itself may not survive a power cut.
bool SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Unset and set to nothing both come back empty, so callers need only one test.
std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string HomeDir() {
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return home;
    // Services and some CI runners start without HOME; the password database still knows.
    struct passwd pw {};
    struct passwd* result = nullptr;
    // The strings in pw point into this buffer; the return below copies pw_dir out before the
    // buffer goes.
    char buf[4096];
    // A user without an entry gives 0 with a null result, so both are checked.
    if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return {};
}

// An XDG base folder if set to an absolute path, else the fallback under the home folder.
std::string XdgFolder(const char* variable, const char* homeRelative) {
    std::string v = EnvOrEmpty(variable);
    // /srv/data gives /srv/data/lumora, while a relative value such as data falls through to the
    // home folder.
    if (!v.empty() && v.front() == '/') return (fs::path(v) / "lumora").string();
    std::string home = HomeDir();
    if (home.empty()) return {};
    return (fs::path(home) / homeRelative / "lumora").string();
}

}  // namespace

bool EnsureDirectory(const std::string& path) {
    if (path.empty()) {
        Log::Error("EnsureDirectory: empty path");
        return false;
    }
    std::error_code ec;
    // Its result is not used: it is also false when the folder already existed. The check below
    // decides, and ec only supplies the text for the log.
    fs::create_directories(path, ec);
    std::error_code statEc;
    if (fs::is_directory(path, statEc)) return true;
    Log::Errorf("EnsureDirectory: cannot create {}: {}", path,
                ec ? ec.message() : std::string("a file of that name is in the way"));
    return false;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    fs::path target(path);
    // "saves/" has no file name and is refused; a bare "slot.dat" has no parent and goes to the
    // current folder.
    if (path.empty() || !target.has_filename()) {
        Log::Errorf("WriteFileAtomic: not a file path: \"{}\"", path);
        return false;
    }
    std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    if (!EnsureDirectory(dir)) {
        Log::Errorf("WriteFileAtomic: cannot write {}: no folder for it", path);
        return false;
    }

    // The temp file sits beside the target so that the rename never crosses file systems.
    std::string temp = (fs::path(dir) / fmt::format(".{}.tmp-XXXXXX", target.filename().string())).string();
    // mkostemp replaces the six X inside temp itself, so from here on temp names the real file,
    // for slot.dat something like .slot.dat.tmp-a1B2c3. O_CLOEXEC keeps the descriptor out of
    // programs started meanwhile.
    FdGuard fd{::mkostemp(temp.data(), O_CLOEXEC)};
    if (fd.fd < 0) {
        Log::Errorf("WriteFileAtomic: cannot create a temp file for {}: {}", path, ErrnoText(errno));
        return false;
    }
    auto fail = [&](const char* step) {
        // Saved first, because close and unlink may overwrite errno before it is logged.
        int err = errno;
        ::close(fd.Release());
        ::unlink(temp.c_str());
        Log::Errorf("WriteFileAtomic: cannot write {}: {} failed: {}", path, step, ErrnoText(err));
        return false;
    };

    // mkstemp makes the file private; keep the mode of the file being replaced, if any.
    struct stat old {};
    // The mask keeps the permission bits and drops the file type. A new file gets 0644 exactly,
    // since fchmod does not apply the umask.
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd.fd, mode) != 0) return fail("chmod");
    if (!WriteAll(fd.fd, bytes)) return fail("write");
    // Must come before the rename; otherwise a power cut could leave the new name on content that
    // never reached the disk.
    if (::fsync(fd.fd) != 0) return fail("fsync");
    // Closed by hand because close can still report a failed write, and the old file is in place
    // until the rename.
    if (::close(fd.Release()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        Log::Errorf("WriteFileAtomic: cannot write {}: close failed: {}", path, ErrnoText(err));
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        Log::Errorf("WriteFileAtomic: cannot write {}: rename failed: {}", path, ErrnoText(err));
        return false;
    }
    // The new content is in place either way; only its survival of a power cut is in doubt.
    if (!SyncDirectory(dir)) Log::Warningf("WriteFileAtomic: cannot sync folder {}: {}", dir, ErrnoText(errno));
    return true;
}

bool IsAtomicWriteTempName(std::string_view name) {
    constexpr std::string_view marker = ".tmp-";
    constexpr size_t suffix = 6;  // mkstemp's XXXXXX
    // The shortest match has 13 characters: the dot, one of the name, five of the marker and six
    // of the suffix. For .a.tmp-Xy12Zz the marker is then looked for at 13 - 6 - 5 = 2.
    if (name.size() < 1 + 1 + marker.size() + suffix || name.front() != '.') return false;
    const size_t at = name.size() - suffix - marker.size();
    if (name.substr(at, marker.size()) != marker) return false;
    for (char c : name.substr(name.size() - suffix))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

int RemoveStaleTempFiles(const std::string& folder) {
    constexpr auto kStaleAfter = std::chrono::minutes(1);
    constexpr int kMaxDepth = 4;  // our folders are shallow; never wander far below one
    std::error_code ec;
    // symlink_status looks at the link itself, so a folder that is a link is not swept.
    if (folder.empty() || !fs::is_directory(fs::symlink_status(folder, ec))) return 0;
    int removed = 0;
    const auto now = fs::file_time_type::clock::now();
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    // An error while stepping ends the walk without throwing; what was removed until then still
    // counts.
    for (; !ec && it != end; it.increment(ec)) {
        // Entries directly in folder have depth 0. Those at depth 4 are still looked at, but
        // folders among them are not entered.
        if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
        std::error_code fec;
        const fs::path& p = it->path();
        if (!IsAtomicWriteTempName(p.filename().string())) continue;
        if (!fs::is_regular_file(it->symlink_status(fec))) continue;
        auto written = fs::last_write_time(p, fec);
        // A file 59 seconds old stays and one of 60 goes. A time in the future gives a negative
        // age and stays too.
        if (fec || now - written < kStaleAfter) continue;
        // False without an error means the file had already gone, which is neither counted nor
        // logged.
        if (fs::remove(p, fec)) {
            ++removed;
            Log::Infof("Files: removed {}, left by an interrupted write", p.string());
        } else if (fec) {
            Log::Warningf("Files: cannot remove {}: {}", p.string(), fec.message());
        }
    }
    return removed;
}

std::optional<std::string> ReadFile(const std::string& path) {
    FdGuard fd{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (fd.fd < 0) {
        if (errno != ENOENT) Log::Warningf("ReadFile: cannot open {}: {}", path, ErrnoText(errno));
        return std::nullopt;
    }
    std::string data;
    struct stat st {};
    // The size only saves reallocations. The loop reads until the end, so a file that grew, or one
    // that reports size 0, still comes back whole.
    if (::fstat(fd.fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Warningf("ReadFile: cannot read {}: {}", path, ErrnoText(errno));
            // What was read so far is thrown away, so a caller never takes part of a file for all
            // of it. An empty file gives an empty string, not nullopt.
            return std::nullopt;
        }
        data.append(buf, static_cast<size_t>(n));
    }
    return data;
}

bool MoveAside(const std::string& path, std::string* newPath) {
    struct stat st {};
    // lstat does not follow links, so a link whose target is missing can still be moved; rename
    // moves the link itself too.
    if (::lstat(path.c_str(), &st) != 0) {
        Log::Errorf("MoveAside: cannot move {}: {}", path, ErrnoText(errno));
        return false;
    }
    std::time_t now = std::time(nullptr);
    std::tm utc {};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);
    const std::string base = path + ".damaged-" + stamp;

    // Tries the plain name, then -1 up to -999, for files set aside within the same second.
    for (int n = 0; n < 1000; ++n) {
        std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        // RENAME_NOREPLACE makes the kernel refuse a taken name with EEXIST, so check and rename
        // are one step.
        int rc = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // File systems without no-replace renames: check first, good enough on one thread.
            struct stat taken {};
            if (::lstat(candidate.c_str(), &taken) == 0) continue;
            rc = ::rename(path.c_str(), candidate.c_str());
        }
        if (rc == 0) {
            if (newPath) *newPath = candidate;
            return true;
        }
        // Only a taken name is worth another number; other errors would come back each time.
        if (errno != EEXIST) {
            Log::Errorf("MoveAside: cannot move {}: {}", path, ErrnoText(errno));
            return false;
        }
    }
    Log::Errorf("MoveAside: cannot move {}: too many earlier copies", path);
    return false;
}

std::string DefaultDataDir() {
    // Used exactly as given, with no lumora folder added, and a relative path is accepted here.
    // The cache folder does not look at it.
    std::string own = EnvOrEmpty("LUMORA_DATA_DIR");
    if (!own.empty()) return own;
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::string DefaultCacheDir() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

}  // namespace engine
