#pragma once
#include <sqlite3.h>

#include <string>

// A prepared SQLite statement that finalizes itself. Valid() is false when preparing failed.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3* database, const char* sql);
    ~SqliteStatement() { sqlite3_finalize(m_Statement); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Valid() const { return m_Statement != nullptr; }
    sqlite3_stmt* Get() const { return m_Statement; }

    bool BindText(int index, const std::string& text);
    bool BindBlob(int index, const std::string& bytes);

    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(m_Statement); }
    void Reset() { sqlite3_reset(m_Statement); }

    std::string ColumnBytes(int column) const;

private:
    sqlite3_stmt* m_Statement = nullptr;
};
