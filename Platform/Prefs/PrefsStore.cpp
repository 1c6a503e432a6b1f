#include "Platform/Prefs/PrefsStore.h"

#include "Platform/Prefs/SqliteStatement.h"
#include "Platform/Prefs/SqliteStoreFile.h"
#include "Runtime/Core/Logging/LogAssert.h"

#include <chrono>
#include <limits>
#include <utility>

namespace
{
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
const char* const kReadColumns = "SELECT key, type, value FROM preferences LIMIT 0";
const char* const kSelectValue = "SELECT type, value FROM preferences WHERE key = ?1";
const char* const kWriteValue = "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)";
const int kBusyTimeoutMilliseconds = 5000;
const int kSetUpRetryMilliseconds = 10;

const char* const kTypeNames[] = {"integer", "real", "string", "data"};

// A type the store does not know (written by a newer or foreign program) reads as data.
PrefsValueType TypeFromName(const std::string& name)
{
    for (int type = kPrefsInteger; type <= kPrefsData; ++type)
        if (name == kTypeNames[type])
            return static_cast<PrefsValueType>(type);
    return kPrefsData;
}

PrefsValue ReadValueColumn(const SqliteStatement& statement, PrefsValueType type, int column)
{
    switch (type)
    {
        case kPrefsInteger: return PrefsValue::Integer(sqlite3_column_int64(statement.Get(), column));
        case kPrefsReal:
            // SQLite stores a NaN as NULL; it reads back as a NaN, not as 0.
            if (sqlite3_column_type(statement.Get(), column) == SQLITE_NULL)
                return PrefsValue::Real(std::numeric_limits<double>::quiet_NaN());
            return PrefsValue::Real(sqlite3_column_double(statement.Get(), column));
        case kPrefsString: return PrefsValue::String(statement.ColumnBytes(column));
        case kPrefsData: break;
    }
    return PrefsValue::Data(statement.ColumnBytes(column));
}

bool BindValue(SqliteStatement& statement, int index, const PrefsValue& value)
{
    switch (value.type)
    {
        case kPrefsInteger: return sqlite3_bind_int64(statement.Get(), index, value.integer) == SQLITE_OK;
        case kPrefsReal: return sqlite3_bind_double(statement.Get(), index, value.real) == SQLITE_OK;
        case kPrefsString: return statement.BindText(index, value.bytes);
        case kPrefsData: break;
    }
    return statement.BindBlob(index, value.bytes);
}
} // namespace

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Open(const std::string& path)
{
    Close();
    ScopedMutexLock lock(m_Mutex);
    m_Path = path;
    return OpenDatabase();
}

bool PrefsStore::OpenDatabase()
{
    m_Database = OpenSqliteStoreFile(m_Path, "Preferences", &PrepareDatabase);
    return m_Database != nullptr;
}

// Write-ahead logging with full syncs: a commit is on disk before Commit returns, and an
// interrupted one is rolled back when the database is next opened. Processes creating the
// database at the same moment can find it locked in ways the busy handler does not wait out
// (switching the journal mode, recovering the log), so the set-up is retried within the same
// timeout. Reading the table's three columns once fails on a table of another shape.
bool PrefsStore::PrepareDatabase(sqlite3* database)
{
    sqlite3_busy_timeout(database, kBusyTimeoutMilliseconds);
    const auto execute = [database](const char* sql) { return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMilliseconds);
    for (;;)
    {
        if (execute("PRAGMA journal_mode=WAL") && execute("PRAGMA synchronous=FULL") && execute(kCreateTable) && execute(kReadColumns))
            return true;
        const int code = sqlite3_errcode(database) & 0xFF;
        if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) || std::chrono::steady_clock::now() >= deadline)
            return false;
        sqlite3_sleep(kSetUpRetryMilliseconds);
    }
}

void PrefsStore::Close()
{
    Commit();
    ScopedMutexLock lock(m_Mutex);
    sqlite3_close(m_Database);
    m_Database = nullptr;
    m_Path.clear();
}

void PrefsStore::Set(const std::string& key, PrefsValue value)
{
    ScopedMutexLock lock(m_Mutex);
    m_Held[key] = std::move(value);
}

std::optional<PrefsValue> PrefsStore::Get(const std::string& key)
{
    ScopedMutexLock lock(m_Mutex);
    const auto held = m_Held.find(key);
    if (held != m_Held.end())
        return held->second;
    return ReadStored(key);
}

std::optional<PrefsValue> PrefsStore::ReadStored(const std::string& key)
{
    if (m_Database == nullptr)
        return std::nullopt;
    SqliteStatement select(m_Database, kSelectValue);
    if (!select.Valid() || !select.BindText(1, key))
    {
        LogDatabaseError("read");
        return std::nullopt;
    }
    const int step = select.Step();
    if (step == SQLITE_DONE)
        return std::nullopt;
    if (step != SQLITE_ROW)
    {
        // Busy, unreadable or damaged: the key may well be stored, so say why it reads as absent.
        LogDatabaseError("read");
        return std::nullopt;
    }
    return ReadValueColumn(select, TypeFromName(select.ColumnBytes(0)), 1);
}

bool PrefsStore::Commit()
{
    ScopedMutexLock lock(m_Mutex);
    if (m_Held.empty())
        return true;
    // A store that could not open keeps trying at each commit, so held values are written as
    // soon as the database can be, and are never dropped in between.
    if (m_Database == nullptr && (m_Path.empty() || !OpenDatabase()))
    {
        ErrorString("Preferences could not be saved: no preferences database is open");
        return false;
    }
    if (!Execute("BEGIN IMMEDIATE"))
    {
        LogDatabaseError("save");
        return false;
    }
    if (!WriteHeld() || !Execute("COMMIT"))
    {
        LogDatabaseError("save");
        Execute("ROLLBACK");
        return false;
    }
    m_Held.clear();
    return true;
}

bool PrefsStore::WriteHeld()
{
    SqliteStatement write(m_Database, kWriteValue);
    if (!write.Valid())
        return false;
    for (const auto& [key, value] : m_Held)
    {
        const bool bound = write.BindText(1, key) && write.BindText(2, kTypeNames[value.type]) && BindValue(write, 3, value);
        if (!bound || write.Step() != SQLITE_DONE)
            return false;
        write.Reset();
    }
    return true;
}

bool PrefsStore::Execute(const char* sql) { return sqlite3_exec(m_Database, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void PrefsStore::LogDatabaseError(const char* action)
{
    const char* reason = m_Database != nullptr ? sqlite3_errmsg(m_Database) : "out of memory";
    ErrorString(std::string("Preferences database '") + m_Path + "' could not " + action + ": " + reason);
}
