#pragma once
#include "Platform/Prefs/PrefsValue.h"
#include "Runtime/Core/Threads/Mutex.h"

#include <map>
#include <optional>
#include <string>

struct sqlite3;

// A typed key-value store kept in an SQLite database, one row per key with its value's type.
// Writes are held in memory, visible to reads at once, until Commit writes all of them in one
// transaction: a crash keeps every committed value and never leaves part of a commit behind.
// Safe to use from several threads. Keys are taken as given.
class PrefsStore
{
public:
    PrefsStore() = default;
    ~PrefsStore(); // commits what is held
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens (creating it and its folders when missing) the database at the path; a damaged file
    // is put aside and a fresh one started (Platform/Prefs/SqliteStoreFile.h). On failure the
    // error is logged, the store holds its values and each Commit tries to open it again.
    bool Open(const std::string& path);
    // Commits what is held and closes the database.
    void Close();

    void Set(const std::string& key, PrefsValue value);
    std::optional<PrefsValue> Get(const std::string& key);
    bool HasKey(const std::string& key) { return Get(key).has_value(); }

    // Writes every held value. False (with the error logged, the values still held) when the
    // database still cannot be opened or the write failed.
    bool Commit();

private:
    bool OpenDatabase();
    static bool PrepareDatabase(sqlite3* database);
    std::optional<PrefsValue> ReadStored(const std::string& key);
    bool WriteHeld();
    bool Execute(const char* sql);
    void LogDatabaseError(const char* action);

    Mutex m_Mutex;
    sqlite3* m_Database = nullptr;
    std::string m_Path;
    std::map<std::string, PrefsValue> m_Held;
};
