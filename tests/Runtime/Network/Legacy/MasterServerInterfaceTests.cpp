// The master-server interface against a master server played by a scripted loopback peer that
// reads the database requests and answers with row identifiers, host tables, redirects and texts.
#include <arpa/inet.h>
#include <cstring>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/LightweightDatabaseClient.h"
#include "Runtime/Network/Legacy/LocalAddresses.h"
#include "Runtime/Network/Legacy/MasterServerInterface.h"

using namespace nettest;
using NetKit::DatabaseCell;

namespace
{
bool OneCardAt10_1_2_3(std::vector<NetworkInterfaceEntry>& interfaces)
{
    interfaces = { { "eth0", true, true, htonl(0x0A010203) } };
    return true;
}

DatabaseCell Number(double value)
{
    DatabaseCell cell;
    cell.type = DatabaseCell::kNumeric;
    cell.numeric = value;
    return cell;
}

DatabaseCell Text(const char* text)
{
    DatabaseCell cell;
    cell.type = DatabaseCell::kString;
    cell.text = text;
    return cell;
}

// Lays the addresses out in 16-byte slots, the rest zero: two addresses in 48 bytes start at 0 and
// 16 and leave the third slot empty. The size is given separately so that a test can build a cell
// that is no whole number of slots. It must have room for each text, since the copy does not
// check.
DatabaseCell AddressSlots(std::initializer_list<const char*> addresses, size_t size)
{
    DatabaseCell cell;
    cell.type = DatabaseCell::kBinary;
    cell.bytes.assign(size, 0);
    size_t offset = 0;
    for (const char* address : addresses)
    {
        std::memcpy(cell.bytes.data() + offset, address, std::strlen(address));
        offset += 16;
    }
    return cell;
}

// A host row as the master server lists it: four columns of its own, then the host's cells.
NetKit::DatabaseRow HostRow(const char* name, DatabaseCell addresses, const char* extra)
{
    NetKit::DatabaseRow row;
    // After the four leading cells come NAT 1, the name, 3 players, limit 8, password 1, the
    // addresses, port 25000, the comment and the extra cell: 13 cells, which the table's column
    // count has to match.
    row.cells = { Number(0), Number(0), Number(0), Number(0), Number(1), Text(name), Number(3), Number(8), Number(1),
                  addresses, Number(25000), Text(""), Text(extra) };
    return row;
}

// A row update as the scripted master server reads it.
struct RowRequest
{
    std::string table;
    bool hasRowId = false;
    // Read from the message even when hasRowId is false, so it means something only when that flag
    // is true.
    uint32_t rowId = 0;
    std::vector<NetKit::DatabaseCellUpdate> cells;
    std::vector<uint8_t> protocol;
};

// Takes a row update apart field by field. The flag is a single bit, so what follows is not
// byte-aligned, and skipping or reordering one read would garble the rest.
RowRequest ReadRowRequest(const Received& received)
{
    NetKit::BitStream request(received.bytes.data(), received.bytes.size(), false);
    // Skips the message ID, which the caller has already matched.
    request.IgnoreBytes(1);
    RowRequest row;
    std::string password;
    uint8_t mode = 0, count = 0, protocolLength = 0;
    // The && stops at the first failed read; the fields after it keep their defaults and the
    // expectation reports the failure.
    EXPECT_TRUE(NetKit::ReadCompressedString(request, row.table) && NetKit::ReadCompressedString(request, password));
    EXPECT_TRUE(request.Read(mode) && request.ReadBit(row.hasRowId) && request.Read(row.rowId) && request.Read(count));
    row.cells.resize(count);
    for (NetKit::DatabaseCellUpdate& cell : row.cells)
        EXPECT_TRUE(NetKit::ReadCompressedString(request, cell.columnName) && NetKit::LightweightDatabaseClient::ReadCell(request, cell.cell));
    EXPECT_TRUE(request.Read(protocolLength));
    row.protocol.resize(protocolLength);
    EXPECT_TRUE(request.Read(row.protocol.data(), protocolLength));
    return row;
}

class MasterServerTest : public NetworkManagerTest
{
protected:
    void SetUp() override
    {
        NetworkManagerTest::SetUp();
        SetMonotonicClockSource(&ReadTestClock);
        // Tests move this clock by hand, so intervals of many seconds pass at once. Waits for real
        // packets use NetKit::GetTime instead.
        TestClockSeconds() = 1000.0;
        SetInterfaceListSource(&OneCardAt10_1_2_3);
        m_MasterServer = static_cast<MasterServerInterface*>(
            Object::Produce(MasterServerInterface::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        GetManagerTable().Set(MasterServerInterface::kManagerTableSlot, m_MasterServer);
        // The fake peer is a member with an initializer, so it is already running and has an
        // address here.
        m_MasterServer->SetMasterServerAddress(netkittest::LoopbackAddressOf(*m_Fake));
    }

    void TearDown() override
    {
        // The slot is cleared before the object is destroyed, so the manager table never holds a
        // pointer to freed memory.
        GetManagerTable().Set(MasterServerInterface::kManagerTableSlot, nullptr);
        Object::DestroyAndFree(m_MasterServer);
        SetInterfaceListSource(nullptr);
        NetworkManagerTest::TearDown();
    }

    MasterServerInterface& Master() { return *m_MasterServer; }

    // Updates both managers until the fake master server receives a message with the id.
    bool UpdateUntilMasterReceives(NetKit::RakPeerInterface& master, uint8_t id, Received* out = nullptr)
    {
        // The limit runs on real time: the test clock stands still during the loop and would never
        // end it.
        const NetKit::RakNetTime end = NetKit::GetTime() + netkittest::kWaitLimitMs;
        while (NetKit::GetTime() < end)
        {
            Master().Update();
            if (UpdateUntilReceivedOnce(master, id, out))
                return true;
        }
        return false;
    }

    bool UpdateBothUntil(const std::function<bool()>& condition)
    {
        // Wraps the condition so that the master-server interface is updated before each check;
        // UpdateUntil alone knows nothing of it.
        return UpdateUntil([&] {
            Master().Update();
            return condition();
        });
    }

    // Sends raw bytes from the fake to whatever is connected to it at the address.
    void MasterSends(const std::vector<uint8_t>& bytes, const NetKit::SystemAddress& to) { SendBytes(*m_Fake, bytes, to); }

    // A registered server: the fake master server has its first row and sent identifier 42.
    NetKit::SystemAddress RegisterServer(RowRequest* firstRow = nullptr)
    {
        // The server has to run before RegisterHost, which otherwise refuses with event 2.
        EXPECT_TRUE(Manager().InitializeServer(4, 0, false));
        Master().RegisterHost("Quorl Demo", "My game", "come in");
        Received update;
        EXPECT_TRUE(UpdateUntilMasterReceives(*m_Fake, NetKit::ID_DATABASE_UPDATE_ROW, &update));
        if (firstRow != nullptr)
            *firstRow = ReadRowRequest(update);
        // The identifier is four bytes, high byte first, so 0, 0, 0, 42 is 42. It goes to the
        // sender of the row, the peer that waits for it.
        MasterSends({ MasterServerInterface::kRowIdentifierID, 0, 0, 0, 42 }, update.sender);
        // Returning only once the identifier has arrived lets callers rely on it for the next row
        // update.
        EXPECT_TRUE(UpdateBothUntil([&] { return Master().GetHostIdentifier() == 42; }));
        return update.sender;
    }

    // A client whose query reached the fake; the query peer's address as the fake sees it.
    NetKit::SystemAddress QueryFrom(NetKit::RakPeerInterface& master)
    {
        // Returns the address of the query's sender, because the reply has to go back to that peer
        // and not to the game's own one.
        Master().QueryHostList("Quorl Demo");
        Received query;
        EXPECT_TRUE(UpdateUntilMasterReceives(master, NetKit::ID_DATABASE_QUERY_REQUEST, &query));
        return query.sender;
    }

    netkittest::PeerHandle m_Fake = netkittest::StartPeer(4);
    MasterServerInterface* m_MasterServer = nullptr;

private:
    // One round: update the managers and take at most one message of the fake.
    bool UpdateUntilReceivedOnce(NetKit::RakPeerInterface& master, uint8_t id, Received* out)
    {
        Manager().Update();
        // Takes a packet whatever its ID. One that doesn't match is dropped, so a message that
        // arrives before the awaited one can't be waited for later.
        NetKit::Packet* packet = master.ReceiveIgnoreRPC();
        if (packet == nullptr)
        {
            // Waits up to 20 ms for a packet instead of spinning; the caller's loop then starts
            // the next round.
            master.WaitForPacket(20);
            return false;
        }
        // The length is checked first, as an empty packet has no ID byte to read.
        const bool matches = packet->length > 0 && packet->data[0] == id;
        // The bytes are copied out before DeallocatePacket, after which the packet's data must not
        // be used.
        if (matches && out != nullptr)
            *out = Received { std::vector<uint8_t>(packet->data, packet->data + packet->length), packet->systemAddress, packet->guid };
        master.DeallocatePacket(packet);
        return matches;
    }
};
}

TEST_F(MasterServerTest, RegistrationRefusalsSendTheirEventsAndNothingElse)
{
    // Each case pairs the refusal's event number with its log line. The last one has a valid type
    // and name, so the missing server is what stops it.
    const std::tuple<const char*, const char*, int32_t, const char*> cases[] = {
        { "", "name", 0, "Empty game type given during host registration, aborting" },
        { "type", "", 1, "Empty game name given during host registration, aborting" },
        { "type", "name", 2, "It's not possible to register a host until it is running." },
    };
    for (const auto& [type, name, event, error] : cases)
    {
        Master().RegisterHost(type, name, "");
        EXPECT_TRUE(HasEvent("OnMasterServerEvent", event)) << error;
        EXPECT_TRUE(Logged(error));
    }
    EXPECT_FALSE(Master().IsRegistered());
}

TEST_F(MasterServerTest, AServerRegistersItsRowAndIsUpdatedOnlyWhenTheRowChanges)
{
    RowRequest first;
    RegisterServer(&first);
    EXPECT_EQ(first.table, "Quorl Demo");
    // The first row has no identifier yet, because the master server assigns it in its answer.
    EXPECT_FALSE(first.hasRowId);
    EXPECT_EQ(first.protocol, std::vector<uint8_t>({ 2, 0, 0 }));
    ASSERT_EQ(first.cells.size(), 8u);
    const char* names[] = { "NAT", "Game name", "Connected players", "Player limit", "Password protected", "IP address", "Port", "Comment" };
    for (size_t cell = 0; cell < 8; ++cell)
        EXPECT_EQ(first.cells[cell].columnName, names[cell]);
    EXPECT_EQ(first.cells[1].cell.text, "My game");
    EXPECT_EQ(first.cells[2].cell.numeric, 1.0) << "the host counts as a player";
    // The limit counts the host as well: 4 connections plus 1.
    EXPECT_EQ(first.cells[3].cell.numeric, 5.0);
    // The slot is filled with zeros after the text, so reading it as a C string stops at the end
    // of 10.1.2.3.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.cells[5].cell.bytes.data())), "10.1.2.3");
    EXPECT_EQ(first.cells[5].cell.bytes.size(), 16u);
    EXPECT_EQ(first.cells[6].cell.numeric, double(Manager().GetLocalPort()));
    EXPECT_TRUE(HasEvent("OnMasterServerEvent", 3));
    EXPECT_TRUE(Logged("Received identifier 42 from master server"));

    // A second registration within 2 s does nothing.
    Master().RegisterHost("Quorl Demo", "Other", "");
    // 11 s later with nothing changed: no update. Then a player joins and the next update carries it:
    // the first row the master server sees after the first one is that update.
    TestClockSeconds() += 11.0;
    // This update would send a row if the elapsed time alone were enough; the next row received
    // would then show one player, not two.
    Master().Update();
    PeerHandle client = RegisterScriptedClient();
    TestClockSeconds() += 11.0;
    Received update;
    ASSERT_TRUE(UpdateUntilMasterReceives(*m_Fake, NetKit::ID_DATABASE_UPDATE_ROW, &update));
    const RowRequest second = ReadRowRequest(update);
    // With the row ID set, the update refers to row 42 rather than announcing a new host.
    EXPECT_TRUE(second.hasRowId);
    EXPECT_EQ(second.rowId, 42u);
    // The name is still the first one, which shows that the early second registration was ignored.
    EXPECT_EQ(second.cells[1].cell.text, "My game");
    EXPECT_EQ(second.cells[2].cell.numeric, 2.0);
    EXPECT_TRUE(Logged("Sent host update to master server with identifier 42"));

    // Disconnecting removes the row.
    Manager().Disconnect(200, true);
    Received removal;
    // No manager is updated while waiting here, so Disconnect itself must have sent the removal.
    ASSERT_TRUE(netkittest::WaitForMessage(*m_Fake, NetKit::ID_DATABASE_REMOVE_ROW, &removal));
    EXPECT_EQ(Master().GetHostIdentifier(), -1);
    EXPECT_FALSE(Master().IsRegistered());
}

TEST_F(MasterServerTest, AHostListKeepsGoodRowsAndReportsMalformedOnes)
{
    const NetKit::SystemAddress queryPeer = QueryFrom(*m_Fake);
    NetKit::DatabaseTable table;
    // The names don't matter to this test, but the count has to equal the 13 cells of a HostRow.
    table.columnNames.resize(13, "c");
    // The first row has whole slots, and its empty third slot adds no address. The second has 40
    // bytes, not a multiple of 16, so it is kept without addresses. The third is well formed up to
    // its empty last cell, which gets the whole row dropped. Two hosts remain.
    table.rows = { HostRow("first", AddressSlots({ "10.0.0.1", "192.168.1.2" }, 48), "x"),
                   HostRow("forty", AddressSlots({ "10.0.0.1" }, 40), "x"), HostRow("no extra", AddressSlots({ "10.0.0.1" }, 16), "") };
    NetKit::BitStream reply;
    NetKit::LightweightDatabaseClient::WriteQueryReply(table, reply);
    MasterSends(std::vector<uint8_t>(reply.GetData(), reply.GetData() + reply.GetNumberOfBytesUsed()), queryPeer);
    // Event 4 marks the arrival of the list; reading the hosts earlier would find none of these
    // rows.
    ASSERT_TRUE(UpdateBothUntil([&] { return HasEvent("OnMasterServerEvent", 4); }));

    const std::vector<HostData>& hosts = Master().GetHostList();
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_EQ(hosts[0].gameName, "first");
    // The rows hold no game type; it is the one the query asked for.
    EXPECT_EQ(hosts[0].gameType, "Quorl Demo");
    EXPECT_EQ(hosts[0].IP, std::vector<std::string>({ "10.0.0.1", "192.168.1.2" }));
    EXPECT_EQ(hosts[0].port, 25000);
    EXPECT_TRUE(hosts[0].passwordProtected);
    EXPECT_EQ(hosts[0].connectedPlayers, 3);
    EXPECT_TRUE(hosts[1].IP.empty());
    EXPECT_TRUE(Logged("Malformed data inside IP information packet. Size was 40.000000"));
    EXPECT_TRUE(Logged("Received malformed data in the host list from the master server\n"));

    // Twenty seconds after the query the idle query peer is shut down.
    TestClockSeconds() += 21.0;
    Master().Update();
    EXPECT_FALSE(Master().GetQueryPeer()->IsActive());
}

TEST_F(MasterServerTest, ARedirectRepeatsTheQueryAtTheNewMasterServer)
{
    netkittest::PeerHandle second = netkittest::StartPeer(4);
    const NetKit::SystemAddress queryPeer = QueryFrom(*m_Fake);
    const uint16_t port = second->GetInternalID().port;
    const uint32_t inverted = ~htonl(0x7F000001);
    std::vector<uint8_t> redirect = { MasterServerInterface::kRedirectID };
    // The message holds two addresses of 4 + 2 bytes, 13 bytes with its ID. Both name the second
    // peer here, and the test expects it as master server and as facilitator.
    for (int repeat = 0; repeat < 2; ++repeat)
    {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&inverted);
        redirect.insert(redirect.end(), bytes, bytes + 4);
        redirect.insert(redirect.end(), { uint8_t(port >> 8), uint8_t(port & 0xFF) });
    }
    MasterSends(redirect, queryPeer);
    // No second QueryHostList call is made, so the query arriving here is the one repeated by the
    // redirect.
    EXPECT_TRUE(UpdateUntilMasterReceives(*second, NetKit::ID_DATABASE_QUERY_REQUEST));
    EXPECT_EQ(Master().GetMasterServerAddress(), netkittest::LoopbackAddressOf(*second));
    EXPECT_EQ(Manager().GetFacilitatorAddress(), netkittest::LoopbackAddressOf(*second));
}

TEST_F(MasterServerTest, TextsAndUnknownMessagesAreLoggedAndShortOnesDropped)
{
    // Hands the bytes straight to HandleMessage without a network round trip. They are taken by
    // value, so the packet's pointer stays valid for the whole call.
    const auto handle = [this](std::vector<uint8_t> bytes) {
        NetKit::Packet packet;
        packet.systemAddress = Master().GetMasterServerAddress();
        packet.data = bytes.data();
        packet.length = uint32_t(bytes.size());
        Master().HandleMessage(packet);
    };
    // The length says 2, so the third character is left out of the logged text.
    handle({ MasterServerInterface::kTextMessageID, 0, 0, 0, 2, 'h', 'i', 'x' });
    EXPECT_TRUE(Logged("Message from master server: hi"));
    // A length of 0x7FFFFFFF with one byte behind it must be compared with what is left in the
    // message before anything is read or allocated.
    handle({ MasterServerInterface::kTextMessageID, 0x7F, 0xFF, 0xFF, 0xFF, 'h' });
    EXPECT_TRUE(Logged("Malformed message 202 from the master server dropped"));
    // Only two of the four identifier bytes are present, so the message is dropped and the
    // identifier stays unset at -1.
    handle({ MasterServerInterface::kRowIdentifierID, 0, 0 });
    EXPECT_EQ(Master().GetHostIdentifier(), -1);
    handle({ 99 });
    EXPECT_TRUE(Logged("Unknown message from master server (" + Master().GetMasterServerAddress().ToString() + ") 99"));
    handle({ NetKit::ID_DATABASE_UNKNOWN_TABLE });
    // The text is matched as it is logged, spelling included.
    EXPECT_TRUE(Logged("Unkown game type"));
    handle({ NetKit::ID_CONNECTION_BANNED });
    EXPECT_TRUE(HasEvent("OnFailedToConnectToMasterServer", 22));
}
