#include <gtest/gtest.h>

#include "Runtime/Network/Legacy/MasterServerInterface.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkPing.h"
#include "tests/Classes/DemoPlayerRun.h"

namespace
{
// The demo bundle's network managers are loaded with the global managers. The "Network Greeter"
// starts a server that takes no connections; the master-server interface idles without a query
// peer. The player loop updates the network manager every frame, which starts a queued ping on
// its worker.
TEST(DemoNetworkManagerTest, TheLoadedManagersAreUpdatedEveryFrame)
{
    int serverFrames = 0;
    int idleMasterServerFrames = 0;
    PingTime* ping = nullptr;
    DemoPlayerRun run;
    run.frames = 3;
    run.onFrame = [&](int frame) {
        NetworkManager* manager = NetworkManager::Get();
        if (manager == nullptr)
            return;
        if (manager->IsServer() && manager->GetPeer()->IsActive() && manager->GetPlayerCount() == 0)
            ++serverFrames;
        if (const MasterServerInterface* masterServer = MasterServerInterface::Get(); masterServer != nullptr && !masterServer->GetQueryPeer()->IsActive())
            ++idleMasterServerFrames;
        if (frame == 1)
            ping = manager->QueuePing("");
    };
    ASSERT_EQ(run.Run(), 0);
    EXPECT_GE(serverFrames, 1);
    EXPECT_EQ(idleMasterServerFrames, 3);
    ASSERT_NE(ping, nullptr);
    EXPECT_TRUE(ping->IsDone()) << "a later frame's update started the queued ping";
    EXPECT_EQ(ping->GetTime(), -1);
    ping->Release();
}
}
