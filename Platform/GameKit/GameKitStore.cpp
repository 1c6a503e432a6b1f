/*
 * Keeps the service's players, friendships, achievements and scores in SQLite tables and answers
 * queries about them. Open creates the tables and checks their columns, Seed then adds a script's
 * rows in one transaction, and the remaining methods each prepare their own statement on
 * m_Database. Achievements and scores from a script pass through the same report methods as those
 * reported later, so the same replacement rules hold for both. Ranks are not stored: Scores works
 * them out anew for each query from the rows in scope.
 */
#include "Platform/GameKit/GameKitStore.h"

#include <sqlite3.h>

#include <algorithm>

#include "Platform/Prefs/SqliteStatement.h"
#include "Platform/Prefs/SqliteStoreFile.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// The primary keys carry the update rules: INSERT OR REPLACE and the ON CONFLICT clause in
// ReportScore depend on them. The inserts name no columns, so their values follow the order given
// here, and a column added or moved needs every insert of that table changed too. IF NOT EXISTS
// leaves a table from an earlier run as it is.
constexpr const char* kGameKitSchema =
    "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, alias TEXT, underage INTEGER NOT NULL DEFAULT 0,"
    " photo BLOB, photo_points REAL NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS friends (player TEXT NOT NULL, friend TEXT NOT NULL, PRIMARY KEY (player, friend));"
    "CREATE TABLE IF NOT EXISTS descriptions (id TEXT PRIMARY KEY, title TEXT, achieved TEXT, unachieved TEXT,"
    " hidden INTEGER NOT NULL DEFAULT 0, points INTEGER NOT NULL DEFAULT 0, image BLOB, image_points REAL NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS achievements (player TEXT NOT NULL, id TEXT NOT NULL, percent REAL NOT NULL, date INTEGER NOT NULL,"
    " PRIMARY KEY (player, id));"
    "CREATE TABLE IF NOT EXISTS leaderboards (id TEXT PRIMARY KEY, title TEXT);"
    "CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT NOT NULL, player TEXT NOT NULL, value INTEGER NOT NULL, date INTEGER NOT NULL,"
    " PRIMARY KEY (leaderboard, player));";

// Reads every column the store uses once, so that a table of another shape fails at the open.
constexpr const char* kGameKitReadColumns =
    "SELECT id, alias, underage, photo, photo_points FROM players LIMIT 0;"
    "SELECT player, friend FROM friends LIMIT 0;"
    "SELECT id, title, achieved, unachieved, hidden, points, image, image_points FROM descriptions LIMIT 0;"
    "SELECT player, id, percent, date FROM achievements LIMIT 0;"
    "SELECT id, title FROM leaderboards LIMIT 0;"
    "SELECT leaderboard, player, value, date FROM scores LIMIT 0;";

constexpr int64_t kGameKitSecondsPerDay = 24 * 60 * 60;

// Keeps a missing text (NULL) apart from an empty one, which ColumnBytes alone returns as a plain
// string.
std::optional<std::string> ColumnTextOrNull(const SqliteStatement& statement, int column)
{
    if (sqlite3_column_type(statement.Get(), column) == SQLITE_NULL)
        return std::nullopt;
    return statement.ColumnBytes(column);
}

// For statements that return no rows, where SQLITE_DONE is the only successful result. A statement
// that failed to prepare counts as failed and is not stepped.
bool GameKitStepDone(SqliteStatement& statement) { return statement.Valid() && statement.Step() == SQLITE_DONE; }

// The oldest date a score may have in the time scope.
int64_t EarliestScoreDate(const GameKitScoreQuery& query)
{
    // The limits roll with the query's time and do not follow calendar days. With now at 1000000,
    // scope 0 starts at 913600 and scope 1 at 395200. Any other scope takes the smallest integer,
    // so no date is too old.
    switch (query.timeScope)
    {
        case 0: return query.now - kGameKitSecondsPerDay;
        case 1: return query.now - 7 * kGameKitSecondsPerDay;
        default: return INT64_MIN;
    }
}
}

bool GameKitStore::Open(const std::string& path)
{
    Close();
    // The tables are created first, so that the column check also passes on a new file. If either
    // step fails, the file is reported as unusable to OpenSqliteStoreFile.
    m_Database = OpenSqliteStoreFile(path, "GameKit", [](sqlite3* database) {
        return sqlite3_exec(database, kGameKitSchema, nullptr, nullptr, nullptr) == SQLITE_OK
               && sqlite3_exec(database, kGameKitReadColumns, nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    return m_Database != nullptr;
}

void GameKitStore::Close()
{
    if (m_Database != nullptr)
        sqlite3_close(m_Database);
    m_Database = nullptr;
}

bool GameKitStore::Execute(const char* sql)
{
    // SQLite allocates this text on failure, so it has to be released with sqlite3_free, which
    // accepts null as well.
    char* message = nullptr;
    if (sqlite3_exec(m_Database, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    ErrorString(std::string("GameKit: a store update failed: ") + (message != nullptr ? message : "unknown error"));
    sqlite3_free(message);
    return false;
}

void GameKitStore::Seed(const GameKitScript& script)
{
    if (!IsOpen())
        return;
    // One transaction covers all the rows, which spares a separate commit for each. The results of
    // the single inserts are not looked at, so a row that SQLite refuses is left out and the
    // others still go in.
    Execute("BEGIN");
    for (const GameKitPlayerRow& player : script.players)
    {
        SqliteStatement insert(m_Database, "INSERT OR REPLACE INTO players VALUES (?, ?, ?, ?, ?)");
        insert.BindText(1, player.id);
        // A parameter left unbound is stored as NULL, so a player without an alias comes back from
        // Player with no alias instead of an empty one.
        if (player.alias)
            insert.BindText(2, *player.alias);
        sqlite3_bind_int(insert.Get(), 3, player.underage ? 1 : 0);
        if (!player.photo.empty())
            insert.BindBlob(4, player.photo);
        sqlite3_bind_double(insert.Get(), 5, player.photoPoints);
        GameKitStepDone(insert);
    }
    for (const auto& [player, friendID] : script.friends)
    {
        SqliteStatement insert(m_Database, "INSERT OR REPLACE INTO friends VALUES (?, ?)");
        insert.BindText(1, player);
        insert.BindText(2, friendID);
        GameKitStepDone(insert);
    }
    for (const GameKitDescriptionRow& description : script.descriptions)
    {
        SqliteStatement insert(m_Database, "INSERT OR REPLACE INTO descriptions VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        insert.BindText(1, description.id);
        insert.BindText(2, description.title);
        insert.BindText(3, description.achieved);
        insert.BindText(4, description.unachieved);
        sqlite3_bind_int(insert.Get(), 5, description.hidden ? 1 : 0);
        sqlite3_bind_int(insert.Get(), 6, description.points);
        if (!description.image.empty())
            insert.BindBlob(7, description.image);
        sqlite3_bind_double(insert.Get(), 8, description.imagePoints);
        GameKitStepDone(insert);
    }
    // Seeded achievements replace what the store holds, even with a lower percentage. Seeded
    // scores, further down, only replace a lower value, so seeding an existing store again does
    // not undo a better score.
    for (const GameKitScriptAchievement& achievement : script.achievements)
        ReportAchievement(achievement.player, achievement.id, achievement.percent, achievement.date);
    for (const GameKitScriptLeaderboard& leaderboard : script.leaderboards)
    {
        SqliteStatement insert(m_Database, "INSERT OR REPLACE INTO leaderboards VALUES (?, ?)");
        insert.BindText(1, leaderboard.id);
        insert.BindText(2, leaderboard.title);
        GameKitStepDone(insert);
    }
    for (const GameKitScriptScore& score : script.scores)
        ReportScore(score.leaderboard, score.player, score.value, score.date);
    Execute("COMMIT");
}

std::optional<GameKitPlayerRow> GameKitStore::Player(const std::string& id)
{
    SqliteStatement select(m_Database, "SELECT alias, underage, photo, photo_points FROM players WHERE id = ?");
    if (!select.Valid())
        return std::nullopt;
    select.BindText(1, id);
    if (select.Step() != SQLITE_ROW)
        return std::nullopt;
    // Result columns count from 0 in the order of the SELECT, while bound parameters count from 1.
    // A change to the column list must be matched by these indexes.
    return GameKitPlayerRow { id, ColumnTextOrNull(select, 0), sqlite3_column_int(select.Get(), 1) != 0, select.ColumnBytes(2),
                              sqlite3_column_double(select.Get(), 3) };
}

std::vector<std::string> GameKitStore::Friends(const std::string& player)
{
    std::vector<std::string> friends;
    // Friendship is read in one direction: a row (A, B) lists B for A but not A for B, which needs
    // a row of its own. Order is by rowid, and a replaced row gets a new one, so seeding a pair
    // again can move it to the end.
    SqliteStatement select(m_Database, "SELECT friend FROM friends WHERE player = ? ORDER BY rowid");
    if (!select.Valid())
        return friends;
    select.BindText(1, player);
    while (select.Step() == SQLITE_ROW)
        friends.push_back(select.ColumnBytes(0));
    return friends;
}

std::vector<GameKitDescriptionRow> GameKitStore::Descriptions()
{
    std::vector<GameKitDescriptionRow> descriptions;
    SqliteStatement select(m_Database, "SELECT id, title, achieved, unachieved, hidden, points, image, image_points FROM descriptions ORDER BY rowid");
    while (select.Valid() && select.Step() == SQLITE_ROW)
        descriptions.push_back({ select.ColumnBytes(0), select.ColumnBytes(1), select.ColumnBytes(2), select.ColumnBytes(3),
                                 sqlite3_column_int(select.Get(), 4) != 0, sqlite3_column_int(select.Get(), 5), select.ColumnBytes(6),
                                 sqlite3_column_double(select.Get(), 7) });
    return descriptions;
}

std::optional<std::string> GameKitStore::DescriptionTitle(const std::string& id)
{
    SqliteStatement select(m_Database, "SELECT title FROM descriptions WHERE id = ?");
    if (!select.Valid())
        return std::nullopt;
    select.BindText(1, id);
    // A missing row and a NULL title give the same empty result, so callers cannot tell them
    // apart.
    return select.Step() == SQLITE_ROW ? ColumnTextOrNull(select, 0) : std::nullopt;
}

std::vector<GameKitAchievementRow> GameKitStore::Achievements(const std::string& player)
{
    std::vector<GameKitAchievementRow> achievements;
    // The left join keeps achievements that have no description; COALESCE then turns their missing
    // hidden flag into 0, so they count as visible.
    SqliteStatement select(m_Database, "SELECT a.id, a.percent, a.date, COALESCE(d.hidden, 0) FROM achievements a"
                                       " LEFT JOIN descriptions d ON d.id = a.id WHERE a.player = ? ORDER BY a.rowid");
    if (!select.Valid())
        return achievements;
    select.BindText(1, player);
    while (select.Step() == SQLITE_ROW)
        achievements.push_back({ select.ColumnBytes(0), sqlite3_column_double(select.Get(), 1), sqlite3_column_int64(select.Get(), 2),
                                 sqlite3_column_int(select.Get(), 3) != 0 });
    return achievements;
}

bool GameKitStore::ReportAchievement(const std::string& player, const std::string& id, double percent, int64_t date)
{
    // The latest report wins, whatever its percentage: 40 after 100 leaves 40, with the new date.
    // The value is stored as given, without a range check.
    SqliteStatement upsert(m_Database, "INSERT OR REPLACE INTO achievements VALUES (?, ?, ?, ?)");
    if (!upsert.Valid())
        return false;
    upsert.BindText(1, player);
    upsert.BindText(2, id);
    sqlite3_bind_double(upsert.Get(), 3, percent);
    sqlite3_bind_int64(upsert.Get(), 4, date);
    return GameKitStepDone(upsert);
}

bool GameKitStore::ResetAchievements(const std::string& player)
{
    SqliteStatement remove(m_Database, "DELETE FROM achievements WHERE player = ?");
    if (!remove.Valid())
        return false;
    remove.BindText(1, player);
    // Also true when the player had no achievements, since a delete that matches no row still ends
    // in SQLITE_DONE.
    return GameKitStepDone(remove);
}

bool GameKitStore::ReportScore(const std::string& leaderboard, const std::string& player, int64_t value, int64_t date)
{
    // With 500 stored, a report of 600 replaces value and date, while 400 or another 500 changes
    // nothing. The older date thus survives a tie, which matters because Scores puts the earlier
    // of two equal values first. A report that changes nothing still returns true. The numbered
    // parameters let ?3 and ?4 serve in both the insert and the update.
    SqliteStatement upsert(m_Database, "INSERT INTO scores VALUES (?1, ?2, ?3, ?4) ON CONFLICT (leaderboard, player)"
                                       " DO UPDATE SET value = ?3, date = ?4 WHERE ?3 > value");
    if (!upsert.Valid())
        return false;
    upsert.BindText(1, leaderboard);
    upsert.BindText(2, player);
    sqlite3_bind_int64(upsert.Get(), 3, value);
    sqlite3_bind_int64(upsert.Get(), 4, date);
    return GameKitStepDone(upsert);
}

GameKitScorePage GameKitStore::Scores(const GameKitScoreQuery& query)
{
    GameKitScorePage page;
    SqliteStatement title(m_Database, "SELECT title FROM leaderboards WHERE id = ?");
    if (title.Valid())
    {
        title.BindText(1, query.leaderboard);
        if (title.Step() == SQLITE_ROW)
            page.title = ColumnTextOrNull(title, 0);
    }
    const std::vector<std::string> friends = Friends(query.localPlayer);
    // This order decides the ranks: highest value first, then the earlier date, then the player's
    // identifier, so that equal scores come out the same way every time.
    SqliteStatement select(m_Database, "SELECT player, value, date FROM scores WHERE leaderboard = ? AND date >= ? ORDER BY value DESC, date, player");
    if (!select.Valid())
        return page;
    select.BindText(1, query.leaderboard);
    sqlite3_bind_int64(select.Get(), 2, EarliestScoreDate(query));
    std::vector<GameKitScoreRow> ranked;
    while (select.Step() == SQLITE_ROW)
    {
        GameKitScoreRow row { query.leaderboard, select.ColumnBytes(0), sqlite3_column_int64(select.Get(), 1), sqlite3_column_int64(select.Get(), 2), 0 };
        // A player list takes the place of the player scope. Without one, scope 0 admits everybody
        // and any other value admits the local player and the player's friends.
        const bool inScope = query.players ? std::find(query.players->begin(), query.players->end(), row.player) != query.players->end()
                                           : query.playerScope == 0 || row.player == query.localPlayer
                                                 || std::find(friends.begin(), friends.end(), row.player) != friends.end();
        if (!inScope)
            continue;
        // Ranks count only the rows in scope and have no gaps or shared places. With A 90, B 80, C
        // 70 and D 60, C is third among everybody; if C is the local player and D the one friend,
        // the friends scope ranks C first and D second.
        row.rank = static_cast<int64_t>(ranked.size()) + 1;
        ranked.push_back(row);
    }
    // Counted before paging, so it gives the full number of ranked scores and not the size of the
    // page.
    page.maxRange = static_cast<int64_t>(ranked.size());
    for (const GameKitScoreRow& row : ranked)
    {
        // Checked for rows outside the page as well, so the local player's score is found at rank
        // 50 when the page holds 1 to 10. It stays empty when the player has no score in scope.
        if (row.player == query.localPlayer)
            page.localPlayerScore = row;
        // The range starts at 1 and leaves out its end: from 11 with count 10 gives ranks 11 to
        // 20. With a player list the range is ignored and all ranked rows are returned.
        if (query.players || (row.rank >= query.from && row.rank < query.from + query.count))
            page.scores.push_back(row);
    }
    return page;
}
