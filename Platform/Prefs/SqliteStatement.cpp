/*
 * Prepares a statement and moves bytes in and out of it; bind parameters count from 1, columns
 * from 0.
 */
#include "Platform/Prefs/SqliteStatement.h"

SqliteStatement::SqliteStatement(sqlite3* database, const char* sql)
{
    if (sqlite3_prepare_v2(database, sql, -1, &m_Statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(m_Statement);
        m_Statement = nullptr;
    }
}

bool SqliteStatement::BindText(int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go before Step.
    return sqlite3_bind_text(m_Statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool SqliteStatement::BindBlob(int index, const std::string& bytes)
{
    return sqlite3_bind_blob(m_Statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

std::string SqliteStatement::ColumnBytes(int column) const
{
    // The blob is fetched before its size, the order SQLite asks for; a NULL column gives an empty
    // string.
    const void* bytes = sqlite3_column_blob(m_Statement, column);
    const int size = sqlite3_column_bytes(m_Statement, column);
    return bytes != nullptr && size > 0 ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
}
