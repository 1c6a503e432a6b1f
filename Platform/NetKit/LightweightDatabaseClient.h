#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/PluginInterface2.h"
#include "Platform/NetKit/SystemAddress.h"

namespace NetKit
{
// One cell of a database row: empty, a number, a text or bytes.
struct DatabaseCell
{
    enum Type : uint8_t
    {
        kEmpty = 0,
        kNumeric = 1,
        kString = 2,
        kBinary = 3,
    };
    Type type = kEmpty;
    double numeric = 0.0;
    std::string text;
    std::vector<uint8_t> bytes;
};

// A cell to set in a row update, by column name.
struct DatabaseCellUpdate
{
    std::string columnName;
    DatabaseCell cell;
};

struct DatabaseRow
{
    uint32_t rowId = 0;
    std::vector<DatabaseCell> cells;
};

// A query's answer: the column names and the rows, each with one cell per column.
struct DatabaseTable
{
    std::vector<std::string> columnNames;
    std::vector<DatabaseRow> rows;
};

// Reads and writes rows of a master server's tables. Requests (formats of this kit):
// [111][table][password][uint8 n][n column names] queries;
// [112][table][password][uint8 mode][1 bit: row id follows][uint32 row id][uint8 n][n × (name, cell)]
// updates; [113][table][password][uint32 row id] removes. Each request ends with the user's
// protocol bytes ([uint8 n][n bytes]). The server answers a query with
// [78][uint8 columns][names][uint32 rows][rows: uint32 id, one cell per column]. Texts travel
// through the string compressor; a cell is its type byte, then a big-endian double, a text, or a
// uint32 length and the bytes.
class LightweightDatabaseClient : public PluginInterface2
{
public:
    // The bytes by which the server tells its users' protocol versions apart (at most 255).
    void SetProtocolBytes(std::vector<uint8_t> bytes) { m_ProtocolBytes = std::move(bytes); }

    bool QueryTable(const std::string& tableName, const std::string& password, const std::vector<std::string>& columns,
                    const SystemAddress& server, bool broadcast);
    bool UpdateRow(const std::string& tableName, const std::string& password, uint8_t updateMode, bool hasRowId, uint32_t rowId,
                   const std::vector<DatabaseCellUpdate>& cells, const SystemAddress& server, bool broadcast);
    bool RemoveRow(const std::string& tableName, const std::string& password, uint32_t rowId, const SystemAddress& server, bool broadcast);

    // Reads a query reply after its id; false (the table partly filled) when it is cut short or
    // announces more than it holds.
    static bool ReadQueryReply(BitStream& reply, DatabaseTable& table);
    static void WriteQueryReply(const DatabaseTable& table, BitStream& reply);
    static void WriteCell(const DatabaseCell& cell, BitStream& out);
    static bool ReadCell(BitStream& in, DatabaseCell& cell);

private:
    bool SendRequest(BitStream& request, const SystemAddress& server, bool broadcast);

    std::vector<uint8_t> m_ProtocolBytes;
};

void WriteCompressedString(const std::string& text, BitStream& out);
bool ReadCompressedString(BitStream& in, std::string& text);
}
