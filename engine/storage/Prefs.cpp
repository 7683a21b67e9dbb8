#include "engine/storage/Prefs.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

namespace engine {
namespace {

// Stored beside each value so that a key read as the wrong type gives the default.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

struct Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
};

struct Store {
    sqlite3* db = nullptr;
    Statements st;
    std::string file;  // empty while in memory
};

// Never destroyed: Prefs may still be called from other static destructors at exit, and
// the file needs no closing to be consistent.
Store& S() {
    static Store* store = new Store;
    return *store;
}

void Disconnect(Store& s) {
    for (sqlite3_stmt* stmt : {s.st.get, s.st.set, s.st.has, s.st.remove, s.st.removeAll}) sqlite3_finalize(stmt);
    s.st = {};
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
    s.file.clear();
}

// Why a connection could not be made, and whether the file itself is to blame.
struct OpenFailure {
    std::string reason;
    bool damaged = false;
};

bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool Exec(sqlite3* db, const char* sql, OpenFailure* why) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc == SQLITE_OK) return true;
    why->reason = msg ? msg : sqlite3_errstr(rc);
    why->damaged = IsDamageCode(rc);
    sqlite3_free(msg);
    return false;
}

// The first column of the first row of a pragma, e.g. "wal" or "ok".
bool PragmaText(sqlite3* db, const char* sql, std::string* out, OpenFailure* why) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) {
        why->reason = sqlite3_errmsg(db);
        why->damaged = IsDamageCode(rc);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** stmt, OpenFailure* why) {
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc == SQLITE_OK) return true;
    why->reason = sqlite3_errmsg(db);
    why->damaged = IsDamageCode(rc);
    return false;
}

// A "prefs" table with other columns means the file belongs to something else.
bool CheckShape(sqlite3* db, OpenFailure* why) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs')", -1, &stmt, nullptr);
    std::string columns;
    while (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(stmt, 0);
        columns += name ? reinterpret_cast<const char*>(name) : "";
        columns += ',';
    }
    if (rc == SQLITE_OK) rc = sqlite3_reset(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) {
        why->reason = sqlite3_errmsg(db);
        why->damaged = IsDamageCode(rc);
        return false;
    }
    if (columns.empty() || columns == "key,type,value,") return true;
    why->reason = "not a prefs store (columns " + columns.substr(0, columns.size() - 1) + ")";
    why->damaged = true;
    return false;
}

// Opens `file` (":memory:" for the in-memory store) and readies the statements.
bool Connect(Store& s, const std::string& file, OpenFailure* why) {
    const bool inMemory = file == ":memory:";
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why->reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        why->damaged = IsDamageCode(rc);
        sqlite3_close(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game holding the file briefly should not look like damage.
    sqlite3_busy_timeout(db, 2000);
    s.db = db;

    // Checks come before anything that writes, so that a file which is not ours is set
    // aside exactly as it was found.
    bool ok = true;
    if (!inMemory) {
        // The store is small, so a full look at its pages costs little and catches a torn file
        // now rather than as a failed write in the middle of play.
        std::string check;
        ok = PragmaText(db, "PRAGMA quick_check", &check, why);
        if (ok && check != "ok") {
            ok = false;
            for (char& c : check)
                if (c == '\n') c = ' ';
            why->reason = "integrity check: " + check;
            why->damaged = true;
        }
        ok = ok && CheckShape(db, why);
    }
    ok = ok && Exec(db,
                    "CREATE TABLE IF NOT EXISTS prefs ("
                    " key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                    why);
    ok = ok && Prepare(db, "SELECT type, value FROM prefs WHERE key = ?1", &s.st.get, why);
    ok = ok && Prepare(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", &s.st.set, why);
    ok = ok && Prepare(db, "SELECT 1 FROM prefs WHERE key = ?1", &s.st.has, why);
    ok = ok && Prepare(db, "DELETE FROM prefs WHERE key = ?1", &s.st.remove, why);
    ok = ok && Prepare(db, "DELETE FROM prefs", &s.st.removeAll, why);
    if (ok && !inMemory) {
        std::string mode;
        ok = PragmaText(db, "PRAGMA journal_mode=WAL", &mode, why);
        if (ok && mode != "wal") {
            ok = false;
            why->reason = "cannot use a write-ahead log (journal mode " + mode + ")";
        }
        ok = ok && Exec(db, "PRAGMA synchronous=NORMAL", why);
    }
    if (!ok) {
        Disconnect(s);
        return false;
    }
    s.file = inMemory ? std::string() : file;
    return true;
}

// The store every call works on; falls back to memory when nothing is open.
Store* Ready() {
    Store& s = S();
    if (s.db) return &s;
    OpenFailure why;
    if (Connect(s, ":memory:", &why)) return &s;
    Log::Errorf("Prefs: cannot make the in-memory store: {}", why.reason);
    return nullptr;
}

int CountKeys(Store& s) {
    sqlite3_stmt* stmt = nullptr;
    int n = 0;
    if (sqlite3_prepare_v2(s.db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return n;
}

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Runs a statement that returns no rows, then readies it for the next use.
void Run(Store& s, sqlite3_stmt* stmt, const char* what, std::string_view key) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) Log::Errorf("Prefs: cannot {} \"{}\": {}", what, key, sqlite3_errmsg(s.db));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

// Looks a key up; calls `read` with the statement positioned on the row if its type matches.
template <class T, class Read>
T Lookup(std::string_view key, ValueType type, T fallback, Read read) {
    Store* s = Ready();
    if (!s) return fallback;
    sqlite3_stmt* stmt = s->st.get;
    BindKey(stmt, key);
    T result = fallback;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_int(stmt, 0) == static_cast<int>(type)) result = read(stmt);
    } else if (rc != SQLITE_DONE) {
        Log::Errorf("Prefs: cannot read \"{}\": {}", key, sqlite3_errmsg(s->db));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return result;
}

template <class Bind>
void Put(std::string_view key, ValueType type, Bind bindValue) {
    Store* s = Ready();
    if (!s) return;
    sqlite3_stmt* stmt = s->st.set;
    BindKey(stmt, key);
    sqlite3_bind_int(stmt, 2, static_cast<int>(type));
    bindValue(stmt);
    Run(*s, stmt, "write", key);
}

}  // namespace

bool Prefs::Open(const std::string& file) {
    Store& s = S();
    if (s.db && s.file.empty()) {
        int lost = CountKeys(s);
        if (lost > 0) Log::Warningf("Prefs: values set before the store was opened are dropped ({})", lost);
    }
    Disconnect(s);

    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    // The store opens as the game starts, in the data folder: the moment to clear what
    // writes cut short by an earlier run left there.
    if (!parent.empty()) RemoveStaleTempFiles(parent.string());
    OpenFailure why;
    if (!parent.empty() && !EnsureDirectory(parent.string())) {
        why.reason = "no folder for it";
    } else if (Connect(s, file, &why)) {
        return true;
    } else if (why.damaged) {
        std::string moved;
        if (MoveAside(file, &moved)) {
            // A left-over log would be replayed into the fresh file; it belongs with the old one
            // (under the name SQLite looks for, so the copy opens as it was).
            std::string wal = file + "-wal";
            std::error_code ec;
            if (std::filesystem::exists(wal, ec)) std::rename(wal.c_str(), (moved + "-wal").c_str());
            std::filesystem::remove(file + "-shm", ec);
            Log::Warningf("Prefs: damaged store moved to {} ({})", moved, why.reason);
            OpenFailure again;
            if (Connect(s, file, &again)) return true;
            why = again;
        } else {
            why.reason += "; it could not be moved aside";
        }
    }
    Log::Errorf("Prefs: cannot open {}: {}; keeping values in memory", file, why.reason);
    Ready();
    return false;
}

void Prefs::Close() { Disconnect(S()); }

const std::string& Prefs::path() { return S().file; }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Lookup<int>(key, ValueType::Int, defaultValue, [](sqlite3_stmt* st) { return sqlite3_column_int(st, 1); });
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Lookup<float>(key, ValueType::Float, defaultValue, [](sqlite3_stmt* st) {
        // SQLite keeps NaN as NULL.
        if (sqlite3_column_type(st, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(st, 1));
    });
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Lookup<std::string>(key, ValueType::String, std::string(defaultValue), [](sqlite3_stmt* st) {
        const void* text = sqlite3_column_blob(st, 1);
        int size = sqlite3_column_bytes(st, 1);
        return text ? std::string(static_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
    });
}

void Prefs::SetInt(std::string_view key, int value) {
    Put(key, ValueType::Int, [value](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value); });
}

void Prefs::SetFloat(std::string_view key, float value) {
    Put(key, ValueType::Float, [value](sqlite3_stmt* st) { sqlite3_bind_double(st, 3, value); });
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Put(key, ValueType::String, [value](sqlite3_stmt* st) {
        sqlite3_bind_text(st, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool Prefs::HasKey(std::string_view key) {
    Store* s = Ready();
    if (!s) return false;
    BindKey(s->st.has, key);
    bool found = sqlite3_step(s->st.has) == SQLITE_ROW;
    sqlite3_reset(s->st.has);
    sqlite3_clear_bindings(s->st.has);
    return found;
}

void Prefs::DeleteKey(std::string_view key) {
    Store* s = Ready();
    if (!s) return;
    BindKey(s->st.remove, key);
    Run(*s, s->st.remove, "delete", key);
}

void Prefs::DeleteAll() {
    Store* s = Ready();
    if (!s) return;
    Run(*s, s->st.removeAll, "delete", "all keys");
}

void Prefs::Save() {
    Store& s = S();
    if (!s.db || s.file.empty()) return;
    int rc = sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) Log::Warningf("Prefs: checkpoint of {} failed: {}", s.file, sqlite3_errmsg(s.db));
}

}  // namespace engine
