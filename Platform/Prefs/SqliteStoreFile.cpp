#include "Platform/Prefs/SqliteStoreFile.h"

#include "Platform/Prefs/SqliteStatement.h"
#include "Runtime/Core/Logging/LogAssert.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

namespace
{
namespace fs = std::filesystem;

// The companions SQLite keeps beside a database in write-ahead mode.
const char* const kWriteAheadLogSuffix = "-wal";
const char* const kSharedMemorySuffix = "-shm";

struct OpenAttempt
{
    sqlite3* database = nullptr;
    // Why the file is no usable database of the store; empty when it is, or when it could not be
    // opened for a reason that is not the file's (then `database` is null).
    std::string damage;
    std::string error;
};

// Codes that say the file itself is wrong, not that it is busy, locked or out of reach. A plain
// error from the set-up is a table of another shape (a column the store reads is missing).
bool IsDamageCode(int code)
{
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR || primary == SQLITE_FORMAT;
}

// SQLite's own check of every page; the first problem it names, or nothing when it finds none. A
// check that cannot run for a reason that is not the file's (another process holding it longer
// than the busy timeout) finds nothing: only the file's own faults put it aside.
std::optional<std::string> QuickCheckProblem(sqlite3* database)
{
    SqliteStatement check(database, "PRAGMA quick_check(1)");
    const int step = check.Valid() ? check.Step() : sqlite3_errcode(database);
    if (step == SQLITE_ROW)
    {
        const std::string result = check.ColumnBytes(0);
        return result == "ok" ? std::nullopt : std::optional<std::string>(result);
    }
    return IsDamageCode(sqlite3_errcode(database)) ? std::optional<std::string>(sqlite3_errmsg(database)) : std::nullopt;
}

OpenAttempt AttemptOpen(const std::string& path, const SqliteStoreSetUp& setUp)
{
    OpenAttempt attempt;
    sqlite3* database = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    attempt.error = database != nullptr ? sqlite3_errmsg(database) : "out of memory";
    if (opened == SQLITE_OK)
    {
        const bool setUpDone = setUp(database);
        const int code = sqlite3_extended_errcode(database);
        attempt.error = sqlite3_errmsg(database);
        if (setUpDone)
        {
            const std::optional<std::string> problem = QuickCheckProblem(database);
            if (!problem)
            {
                attempt.database = database;
                return attempt;
            }
            attempt.damage = *problem;
        }
        else if (IsDamageCode(code))
            attempt.damage = attempt.error;
        if (!attempt.damage.empty())
            attempt.error = attempt.damage;
    }
    else if (IsDamageCode(opened))
        attempt.damage = attempt.error;
    sqlite3_close(database);
    return attempt;
}

std::string UtcMoment()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts {};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Moves the damaged file aside with its write-ahead log, which belongs to it; the shared-memory
// index is only SQLite's scratch and goes. False with the reason when the file cannot move.
bool PutAside(const std::string& path, const std::string& aside, std::string& reason)
{
    std::error_code error;
    fs::rename(path, aside, error);
    if (error)
    {
        reason = error.message();
        return false;
    }
    if (fs::exists(path + kWriteAheadLogSuffix, error))
        fs::rename(path + kWriteAheadLogSuffix, aside + kWriteAheadLogSuffix, error);
    fs::remove(path + kSharedMemorySuffix, error);
    return true;
}
} // namespace

std::string DamagedStoreFileName(const std::string& path)
{
    const std::string base = path + ".damaged-" + UtcMoment();
    std::string name = base;
    std::error_code error;
    for (int copy = 2; fs::exists(fs::symlink_status(name, error)); ++copy)
        name = base + "-" + std::to_string(copy);
    return name;
}

sqlite3* OpenSqliteStoreFile(const std::string& path, const char* storeName, const SqliteStoreSetUp& setUp)
{
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    OpenAttempt attempt = AttemptOpen(path, setUp);
    if (attempt.database != nullptr)
        return attempt.database;
    if (attempt.damage.empty())
    {
        ErrorString(std::string(storeName) + " database '" + path + "' could not open: " + attempt.error);
        return nullptr;
    }
    const std::string aside = DamagedStoreFileName(path);
    std::string reason;
    if (!PutAside(path, aside, reason))
    {
        ErrorString(std::string(storeName) + " database '" + path + "' is damaged (" + attempt.damage + ") and could not be put aside: " + reason);
        return nullptr;
    }
    WarningString(std::string(storeName) + " database '" + path + "' was damaged (" + attempt.damage + "); it is kept as '" + aside
                  + "' and a fresh one is started");
    attempt = AttemptOpen(path, setUp);
    if (attempt.database == nullptr)
        ErrorString(std::string(storeName) + " database '" + path + "' could not open: " + attempt.error);
    return attempt.database;
}
