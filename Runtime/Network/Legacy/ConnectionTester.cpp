/*
 * Runs one connection test over a network peer of its own. The constructor starts connecting, and
 * the owner then polls Update, which feeds received packets to HandlePacket; once the connection
 * is accepted, StartTest sends the actual request. The final packet, a timeout or a call to
 * FinishAcceptingConnections records a status and moves the state to kFinished, after which Update
 * just returns the stored status.
 */
#include "Runtime/Network/Legacy/ConnectionTester.h"

#include "Platform/NetKit/MessageIdentifiers.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Network/Legacy/NetworkLog.h"
#include "Runtime/Objects/Time/MonotonicClock.h"

namespace
{
// The status of each NAT-type code of message 108, codes 0 to 4.
constexpr int32_t kStatusOfNatType[] = { 2, 7, 8, 5, 6 };

void ShutdownTesterPeer(NetKit::RakPeerInterface& peer)
{
    peer.Shutdown(200, 0, NetKit::LOW_PRIORITY);
}
}

// The manager's peer is only borrowed, and StartTest reads it later, so it must stay alive until
// then.
ConnectionTester::ConnectionTester(const NetKit::SystemAddress& testerAddress, State state, NetKit::RakPeerInterface* managerPeer)
    : m_State(state)
    , m_Peer(NetKit::RakNetworkFactory::GetRakPeerInterface())
    , m_NatTypeDetection(new NetKit::NatTypeDetectionClient)
    , m_TesterAddress(testerAddress)
    , m_ManagerPeer(managerPeer)
    , m_StartTime(GetMonotonicSeconds())
{
    m_Peer->AttachPlugin(&m_NatPunchthrough);
    m_Peer->AttachPlugin(m_NatTypeDetection);
    // Connect runs only if Startup succeeded. Its success means the attempt has begun; the outcome
    // arrives later as a packet. If either fails, the test is finished before the first Update.
    if (!m_Peer->Startup(1, 30, 0, 0) ||
        !m_Peer->Connect(testerAddress.ToString(false).c_str(), testerAddress.port, "", 0))
    {
        NetworkReportError("Failed to connect to connection tester at %s", testerAddress.ToString().c_str());
        Finish(kStatusError);
    }
}

ConnectionTester::~ConnectionTester()
{
    // Both plug-ins are detached while the peer still exists, so it never holds a pointer to a
    // destroyed one. The punch-through client is a member and goes away after this body.
    m_Peer->DetachPlugin(m_NatTypeDetection);
    delete m_NatTypeDetection;
    m_Peer->DetachPlugin(&m_NatPunchthrough);
    NetKit::RakNetworkFactory::DestroyRakPeerInterface(m_Peer);
}

void ConnectionTester::Finish(int32_t status)
{
    m_Status = status;
    m_State = kFinished;
}

void ConnectionTester::FinishAcceptingConnections()
{
    Finish(kStatusAcceptsConnections);
    ShutdownTesterPeer(*m_Peer);
}

int32_t ConnectionTester::Update()
{
    // The 60 seconds count from construction, so connecting and testing share them, and StartTest
    // does not restart the clock.
    if (m_State != kFinished && GetMonotonicSeconds() - m_StartTime > kTimeoutSeconds)
    {
        LogString("Timeout during connection test");
        Finish(kStatusError);
        return m_Status;
    }
    // The state is checked again after each packet, so nothing received behind a final packet is
    // handled.
    while (m_Peer->IsActive() && m_State != kFinished)
    {
        NetKit::Packet* packet = m_Peer->Receive();
        if (packet == nullptr)
            break;
        HandlePacket(*packet);
        // The packet is released here even when its handler has shut the peer down, since the peer
        // object lives until the destructor.
        m_Peer->DeallocatePacket(packet);
    }
    return m_Status;
}

// Cases that end the test call Finish and break, which leads to the shutdown at the bottom. Cases
// that return keep the peer running, among them unknown messages, which are only logged.
void ConnectionTester::HandlePacket(const NetKit::Packet& packet)
{
    const uint8_t id = packet.data[0];
    const std::string sender = packet.systemAddress.ToString();
    switch (id)
    {
        case NetKit::ID_CONNECTION_ATTEMPT_FAILED:
            NetworkLogInfo("Failed to connect to connection tester at %s", sender.c_str());
            Finish(kStatusError);
            break;
        case NetKit::ID_ALREADY_CONNECTED:
            NetworkLogInfo("Already connected to connection tester, attempting to trigger new test.");
            StartTest();
            return;
        case NetKit::ID_CONNECTION_REQUEST_ACCEPTED:
            StartTest();
            return;
        case NetKit::ID_NO_FREE_INCOMING_CONNECTIONS:
            NetworkReportError("The connection tester is not accepting new connections, test finished.");
            Finish(kStatusError);
            break;
        case NetKit::ID_DISCONNECTION_NOTIFICATION:
            NetworkLogInfo("Disconnected from connection tester.");
            Finish(kStatusError);
            break;
        case NetKit::ID_CONNECTION_LOST:
            NetworkReportError("Lost connection to connection tester.");
            Finish(kStatusError);
            break;
        case NetKit::ID_CONNECTION_BANNED:
            NetworkLogInfo("The connection tester has banned this connection.");
            Finish(kStatusError);
            break;
        case NetKit::ID_NAT_TYPE_DETECTION_RESULT:
        {
            // A packet without a second byte gives -1 and is reported as invalid, like a code past
            // the table. Code 3, for example, selects the fourth entry and finishes with status 5.
            const int code = packet.length > 1 ? packet.data[1] : -1;
            if (code >= 0 && code < int(std::size(kStatusOfNatType)))
                Finish(kStatusOfNatType[code]);
            else
            {
                NetworkReportError("Connection Tester returned invalid NAT type.");
                Finish(kStatusError);
            }
            break;
        }
        case kTestAnswerID:
            Finish(kStatusTesterAnswered);
            break;
        default:
            NetworkLogInfo("Received invalid message type %d from connection tester at %s", id, sender.c_str());
            return;
    }
    ShutdownTesterPeer(*m_Peer);
}

void ConnectionTester::StartTest()
{
    // Here the detection plug-in does the work, and its answer comes back through HandlePacket as
    // a NAT-type result.
    if (m_State == kNatTypeDetection)
    {
        NetworkLogInfo("Starting NAT connection test.");
        m_NatTypeDetection->DetectNATType(m_TesterAddress);
        return;
    }
    // Port 0 is sent when the manager has no active peer.
    const int32_t localPort = m_ManagerPeer != nullptr && m_ManagerPeer->IsActive() ? m_ManagerPeer->GetInternalID().port : 0;
    NetKit::BitStream request;
    request.Write(kTestRequestID);
    request.Write(localPort);
    // Two things can complete this test: the tester's answer message, or the owner calling
    // FinishAcceptingConnections.
    m_Peer->Send(&request, NetKit::HIGH_PRIORITY, NetKit::RELIABLE, 0, m_TesterAddress, false);
    NetworkLogInfo("Connection Tester requesting test on external IP and port %d", localPort);
}
