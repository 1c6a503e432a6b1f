/*
 * Sends row updates, removals and queries from a connected client peer and reads the update on the
 * server peer by hand, field by field, with no plug-in attached there. Query replies need no
 * network: WriteQueryReply and ReadQueryReply are run against each other, then the reader gets a
 * shortened reply and a made-up one. Messages start with an id byte, which has to be skipped
 * before the fields are read.
 */
#include <gtest/gtest.h>

#include "NetKitSessions.h"
#include "Platform/NetKit/LightweightDatabaseClient.h"

using namespace netkittest;
using NetKit::DatabaseCell;
using NetKit::LightweightDatabaseClient;

namespace
{
DatabaseCell TextCell(const char* text)
{
    DatabaseCell cell;
    cell.type = DatabaseCell::kString;
    cell.text = text;
    return cell;
}
}

TEST(NetKitDatabase, RowUpdatesReachTheServerWithEveryCell)
{
    ConnectedPair pair;
    LightweightDatabaseClient client;
    pair.client->AttachPlugin(&client);
    DatabaseCell players;
    players.type = DatabaseCell::kNumeric;
    players.numeric = 3;
    DatabaseCell addresses;
    addresses.type = DatabaseCell::kBinary;
    addresses.bytes = { 1, 2, 3, 4 };
    ASSERT_TRUE(client.UpdateRow("GameType", "", 1, false, 0, { { "name", TextCell("my game") }, { "players", players }, { "ip", addresses } },
                                 LoopbackAddressOf(*pair.server), false));
    Received update;
    ASSERT_TRUE(WaitForMessage(*pair.server, NetKit::ID_DATABASE_UPDATE_ROW, &update));
    NetKit::BitStream request(update.bytes.data(), update.bytes.size(), false);
    request.IgnoreBytes(1);
    std::string table, password, column;
    uint8_t mode = 0, count = 0;
    // Starts true, the opposite of what was sent, so the check below fails if the flag is never
    // set.
    bool hasRowId = true;
    uint32_t rowId = 9;
    ASSERT_TRUE(NetKit::ReadCompressedString(request, table) && NetKit::ReadCompressedString(request, password));
    // The row id is on the wire even when the flag says there is none, so it must be read to reach
    // the cell count.
    ASSERT_TRUE(request.Read(mode) && request.ReadBit(hasRowId) && request.Read(rowId) && request.Read(count));
    EXPECT_EQ(table, "GameType");
    EXPECT_EQ(mode, 1);
    EXPECT_FALSE(hasRowId);
    ASSERT_EQ(count, 3);
    DatabaseCell cell;
    // One cell is reused for all three reads, so after each only the member matching the type sent
    // is compared.
    ASSERT_TRUE(NetKit::ReadCompressedString(request, column) && LightweightDatabaseClient::ReadCell(request, cell));
    EXPECT_EQ(column, "name");
    EXPECT_EQ(cell.text, "my game");
    ASSERT_TRUE(NetKit::ReadCompressedString(request, column) && LightweightDatabaseClient::ReadCell(request, cell));
    EXPECT_EQ(cell.numeric, 3.0);
    ASSERT_TRUE(NetKit::ReadCompressedString(request, column) && LightweightDatabaseClient::ReadCell(request, cell));
    EXPECT_EQ(cell.bytes, std::vector<uint8_t>({ 1, 2, 3, 4 }));

    ASSERT_TRUE(client.RemoveRow("GameType", "", 17, LoopbackAddressOf(*pair.server), false));
    EXPECT_TRUE(WaitForMessage(*pair.server, NetKit::ID_DATABASE_REMOVE_ROW));
    ASSERT_TRUE(client.QueryTable("GameType", "", {}, LoopbackAddressOf(*pair.server), false));
    EXPECT_TRUE(WaitForMessage(*pair.server, NetKit::ID_DATABASE_QUERY_REQUEST));
    // As the later local, client is destroyed before pair, so it is detached while both are alive.
    pair.client->DetachPlugin(&client);
    EXPECT_FALSE(client.RemoveRow("GameType", "", 1, LoopbackAddressOf(*pair.server), false)) << "a detached plug-in sends nothing";
}

TEST(NetKitDatabase, QueryRepliesRoundTripAndShortOnesAreRefused)
{
    NetKit::DatabaseTable table;
    table.columnNames = { "name", "port" };
    DatabaseCell port;
    port.type = DatabaseCell::kNumeric;
    port.numeric = 25000;
    table.rows.push_back({ 4, { TextCell("first"), port } });
    // A default cell has type kEmpty; this row checks that a cell without a value keeps its place.
    table.rows.push_back({ 9, { TextCell("second"), DatabaseCell() } });
    NetKit::BitStream reply;
    LightweightDatabaseClient::WriteQueryReply(table, reply);

    NetKit::BitStream whole(reply.GetData(), reply.GetNumberOfBytesUsed(), false);
    whole.IgnoreBytes(1);
    NetKit::DatabaseTable read;
    ASSERT_TRUE(LightweightDatabaseClient::ReadQueryReply(whole, read));
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[1].rowId, 9u);
    EXPECT_EQ(read.rows[0].cells[0].text, "first");
    EXPECT_EQ(read.rows[0].cells[1].numeric, 25000.0);
    EXPECT_EQ(read.rows[1].cells[1].type, DatabaseCell::kEmpty);

    // Two bytes short, the data ends inside the last row, after a complete first row.
    NetKit::BitStream cut(reply.GetData(), reply.GetNumberOfBytesUsed() - 2, false);
    cut.IgnoreBytes(1);
    EXPECT_FALSE(LightweightDatabaseClient::ReadQueryReply(cut, read));

    // No id byte is written here, so none is skipped. The row count claims 2^31 rows and no data
    // follows it.
    NetKit::BitStream boastful;
    boastful.Write(uint8_t(0));
    boastful.Write(uint32_t(1u << 31));
    EXPECT_FALSE(LightweightDatabaseClient::ReadQueryReply(boastful, read)) << "a row count the reply cannot hold is refused";
    // The first reply filled this table, so the check shows that a refusal leaves no old rows
    // behind.
    EXPECT_TRUE(read.rows.empty());
}
