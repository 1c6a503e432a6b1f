#pragma once
#include <cstdint>

#include "Platform/NetKit/NatPunchthroughClient.h"
#include "Platform/NetKit/NatTypeDetectionClient.h"
#include "Platform/NetKit/RakPeerInterface.h"

// Finds out through the connection-test service what kind of NAT this device sits behind (state
// 1) or whether its public address accepts connections (any other positive state). Status codes:
// -2 error or refused, -1 not determined, 2 accepts connections, 3 the tester answered 254, and
// 7, 8, 5, 6 for the NAT types 1 to 4.
class ConnectionTester
{
public:
    enum State : int32_t
    {
        kFinished = 0,
        kNatTypeDetection = 1,
        kPublicAddressTest = 2,
    };
    static constexpr int32_t kStatusError = -2;
    static constexpr int32_t kStatusUndetermined = -1;
    static constexpr int32_t kStatusAcceptsConnections = 2;
    static constexpr int32_t kStatusTesterAnswered = 3;
    // The connection-test request: [253][int32 the network manager's port].
    static constexpr uint8_t kTestRequestID = 253;
    static constexpr uint8_t kTestAnswerID = 254;
    static constexpr double kTimeoutSeconds = 60.0;

    // Starts the tester's own peer and connects it to the tester; managerPeer's port goes into the
    // public-address test request.
    ConnectionTester(const NetKit::SystemAddress& testerAddress, State state, NetKit::RakPeerInterface* managerPeer);
    ~ConnectionTester();
    ConnectionTester(const ConnectionTester&) = delete;
    ConnectionTester& operator=(const ConnectionTester&) = delete;

    int32_t Update();
    void StartTest();

    int32_t GetStatus() const { return m_Status; }
    State GetState() const { return m_State; }
    // The tester connected back to the network manager's peer: the public address accepts.
    void FinishAcceptingConnections();

private:
    void HandlePacket(const NetKit::Packet& packet);
    void Finish(int32_t status);

    int32_t m_Status = kStatusUndetermined;
    State m_State;
    NetKit::RakPeerInterface* m_Peer;
    NetKit::NatPunchthroughClient m_NatPunchthrough;
    NetKit::NatTypeDetectionClient* m_NatTypeDetection;
    NetKit::SystemAddress m_TesterAddress;
    NetKit::RakPeerInterface* m_ManagerPeer;
    double m_StartTime;
};
