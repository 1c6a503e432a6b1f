#pragma once
#include <sqlite3.h>

#include <functional>
#include <string>

// Opening the SQLite file of a store that must survive damage. A file that is no usable database
// of the store (not a database at all, pages that fail SQLite's own check, a table of another
// shape) is put aside under a name that says so, beside it, and a fresh database is started in
// its place, saying so once in the log: the store keeps saving instead of failing every write.
// A file that cannot be opened for another reason (locked, unreadable, no room) is left as it is.

// Sets up the store's tables in an open database and reads them once, so that a table of another
// shape fails; false with the database's error set.
using SqliteStoreSetUp = std::function<bool(sqlite3*)>;

// Opens (creating it and its folders when missing) the database at the path with the set-up;
// `storeName` names the store in the log ("Preferences", "GameKit"). Null, with the reason
// logged, when no database could be opened.
sqlite3* OpenSqliteStoreFile(const std::string& path, const char* storeName, const SqliteStoreSetUp& setUp);

// The name the damaged file at `path` is kept under: the path, ".damaged-" and the UTC moment
// (e.g. "store.sqlite.damaged-20261231T215500Z"), with "-2", "-3" ... added when that is taken.
std::string DamagedStoreFileName(const std::string& path);
