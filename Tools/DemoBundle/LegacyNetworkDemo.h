#pragma once
#include <cstdint>

#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// The legacy networking layer's services. From the first frame it runs the connection tester (on
// the loopback port "-gallery-tester PORT" names, else the default service) and logs its verdict
// once it has one: 3 when the tester answered, 2 when this device accepts connections, -2 when the
// tester cannot be reached, the NAT kinds in between. With "-gallery-master PORT" it starts a
// server on the loopback interface and registers it, as game type `gameType`, with the master
// server on that loopback port, logging the master server's events and a failure to reach it. A
// run that names both servers quits once both have answered, so a test waits on the answers.
struct LegacyNetworkDemo : QuorlEngine::MonoBehaviour
{
    VString* gameType;
    int32_t testerStatus;
    bool registered;

    void Start();
    void Update();
    void OnMasterServerEvent(int32_t event);
    void OnFailedToConnectToMasterServer(int32_t error);
    void QuitOnceAnswered();
};

void RegisterLegacyNetworkDemo(const char* image);
}
