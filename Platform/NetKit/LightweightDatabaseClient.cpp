/*
 * Builds database requests as bit streams and sends them through the attached peer, and writes and
 * reads the cells and tables that travel in the replies. Each request method starts with the
 * shared header (id, table, password), adds its own fields and ends in SendRequest, which appends
 * the protocol bytes. The write and read halves must keep the same field order and widths, because
 * nothing in the stream marks where a field begins. Reading checks announced sizes against the
 * bits left before memory is reserved for them.
 */
#include "Platform/NetKit/LightweightDatabaseClient.h"

#include "Platform/NetKit/RakPeerInterface.h"
#include "Platform/NetKit/StringCompressor.h"

#include <algorithm>

namespace NetKit
{
namespace
{
constexpr int kMaxText = 4096;

void WriteRequestHeader(uint8_t id, const std::string& tableName, const std::string& password, BitStream& out)
{
    out.Write(id);
    WriteCompressedString(tableName, out);
    WriteCompressedString(password, out);
}
}

void WriteCompressedString(const std::string& text, BitStream& out)
{
    // c_str() ends the text at its first zero byte, so anything after an embedded zero is not
    // sent.
    StringCompressor::Instance()->EncodeString(text.c_str(), kMaxText, &out);
}

bool ReadCompressedString(BitStream& in, std::string& text)
{
    std::vector<char> decoded(kMaxText);
    if (!StringCompressor::Instance()->DecodeString(decoded.data(), kMaxText, &in))
        return false;
    // Copies up to the first zero; after a failed decode above, text keeps its old value.
    text = decoded.data();
    return true;
}

// Must be the last step of a request and run once per stream, since it appends to the stream it is
// given.
bool LightweightDatabaseClient::SendRequest(BitStream& request, const SystemAddress& server, bool broadcast)
{
    // The length goes out as one byte, so 300 bytes are cut to the first 255 to match the count.
    const size_t protocolLength = std::min<size_t>(m_ProtocolBytes.size(), 0xFF);
    request.Write(uint8_t(protocolLength));
    request.Write(m_ProtocolBytes.data(), protocolLength);
    return m_Peer != nullptr && m_Peer->Send(&request, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server, broadcast);
}

bool LightweightDatabaseClient::QueryTable(const std::string& tableName, const std::string& password,
                                           const std::vector<std::string>& columns, const SystemAddress& server, bool broadcast)
{
    // The count travels as one byte; 256 columns would wrap to 0, so the query is refused before
    // anything is built.
    if (columns.size() > 0xFF)
        return false;
    BitStream request;
    WriteRequestHeader(ID_DATABASE_QUERY_REQUEST, tableName, password, request);
    request.Write(uint8_t(columns.size()));
    for (const std::string& column : columns)
        WriteCompressedString(column, request);
    return SendRequest(request, server, broadcast);
}

bool LightweightDatabaseClient::UpdateRow(const std::string& tableName, const std::string& password, uint8_t updateMode, bool hasRowId,
                                          uint32_t rowId, const std::vector<DatabaseCellUpdate>& cells, const SystemAddress& server,
                                          bool broadcast)
{
    if (cells.size() > 0xFF)
        return false;
    BitStream request;
    WriteRequestHeader(ID_DATABASE_UPDATE_ROW, tableName, password, request);
    request.Write(updateMode);
    request.WriteBit(hasRowId);
    // Written even when the bit before it is 0, so the fields after it keep their place.
    request.Write(rowId);
    request.Write(uint8_t(cells.size()));
    for (const DatabaseCellUpdate& update : cells)
    {
        WriteCompressedString(update.columnName, request);
        WriteCell(update.cell, request);
    }
    return SendRequest(request, server, broadcast);
}

bool LightweightDatabaseClient::RemoveRow(const std::string& tableName, const std::string& password, uint32_t rowId,
                                          const SystemAddress& server, bool broadcast)
{
    BitStream request;
    WriteRequestHeader(ID_DATABASE_REMOVE_ROW, tableName, password, request);
    request.Write(rowId);
    return SendRequest(request, server, broadcast);
}

void LightweightDatabaseClient::WriteCell(const DatabaseCell& cell, BitStream& out)
{
    out.Write(uint8_t(cell.type));
    switch (cell.type)
    {
        case DatabaseCell::kNumeric: out.Write(cell.numeric); break;
        case DatabaseCell::kString: WriteCompressedString(cell.text, out); break;
        case DatabaseCell::kBinary:
            out.Write(uint32_t(cell.bytes.size()));
            out.Write(cell.bytes.data(), cell.bytes.size());
            break;
        case DatabaseCell::kEmpty: break;
    }
}

bool LightweightDatabaseClient::ReadCell(BitStream& in, DatabaseCell& cell)
{
    uint8_t type = 0;
    // kBinary is the highest type, so a byte of 4 or more fails here and leaves the cell
    // untouched.
    if (!in.Read(type) || type > DatabaseCell::kBinary)
        return false;
    cell = DatabaseCell();
    cell.type = DatabaseCell::Type(type);
    switch (cell.type)
    {
        case DatabaseCell::kNumeric: return in.Read(cell.numeric);
        case DatabaseCell::kString: return ReadCompressedString(in, cell.text);
        case DatabaseCell::kBinary:
        {
            uint32_t length = 0;
            // Compared in 64 bits: a length of 0x20000000 times 8 would wrap to 0 in 32 bits and
            // pass the test.
            if (!in.Read(length) || uint64_t(length) * 8 > in.GetNumberOfUnreadBits())
                return false;
            cell.bytes.resize(length);
            return in.Read(cell.bytes.data(), length);
        }
        case DatabaseCell::kEmpty: return true;
    }
    return false;
}

void LightweightDatabaseClient::WriteQueryReply(const DatabaseTable& table, BitStream& reply)
{
    reply.Write(uint8_t(ID_DATABASE_QUERY_REPLY));
    reply.Write(uint8_t(table.columnNames.size()));
    for (const std::string& name : table.columnNames)
        WriteCompressedString(name, reply);
    reply.Write(uint32_t(table.rows.size()));
    for (const DatabaseRow& row : table.rows)
    {
        reply.Write(row.rowId);
        // Short rows are padded with empty cells and extra cells dropped, because the reader
        // expects exactly one cell per column.
        for (size_t column = 0; column < table.columnNames.size(); ++column)
            WriteCell(column < row.cells.size() ? row.cells[column] : DatabaseCell(), reply);
    }
}

bool LightweightDatabaseClient::ReadQueryReply(BitStream& reply, DatabaseTable& table)
{
    table = DatabaseTable();
    uint8_t columnCount = 0;
    if (!reply.Read(columnCount))
        return false;
    for (uint8_t column = 0; column < columnCount; ++column)
    {
        std::string name;
        if (!ReadCompressedString(reply, name))
            return false;
        table.columnNames.push_back(name);
    }
    uint32_t rowCount = 0;
    // Every row holds at least its id and one type byte per column.
    const uint64_t smallestRowBits = 32 + 8 * uint64_t(columnCount);
    // With 3 columns a row takes at least 56 bits, so 1000 announced rows need 56000 unread bits.
    // The 64-bit product cannot overflow, even at the largest counts.
    if (!reply.Read(rowCount) || rowCount * smallestRowBits > reply.GetNumberOfUnreadBits())
        return false;
    for (uint32_t index = 0; index < rowCount; ++index)
    {
        DatabaseRow row;
        if (!reply.Read(row.rowId))
            return false;
        row.cells.resize(columnCount);
        for (DatabaseCell& cell : row.cells)
        {
            if (!ReadCell(reply, cell))
                return false;
        }
        table.rows.push_back(std::move(row));
    }
    return true;
}
}
