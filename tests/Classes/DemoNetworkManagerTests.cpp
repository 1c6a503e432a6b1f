#include <gtest/gtest.h>

#include "Runtime/Network/Legacy/MasterServerInterface.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkPing.h"
#include "tests/Classes/DemoPlayerRun.h"

namespace
{
// The demo bundle's network managers are loaded with the global managers. The network manager
// idles, or runs the server without connections that the "Network Greeter" script starts where
// the demo scripts are loaded; the master-server interface idles without a query peer. The player
// loop updates the network manager every frame, which starts a queued ping on its worker.
TEST(DemoNetworkManagerTest, TheLoadedManagersAreUpdatedEveryFrame)
{
    int quietFrames = 0;
    int idleMasterServerFrames = 0;
    PingTime* ping = nullptr;
    DemoPlayerRun run;
    run.frames = 3;
    run.onFrame = [&](int frame) {
        NetworkManager* manager = NetworkManager::Get();
        if (manager == nullptr)
            return;
        const bool idle = manager->GetRole() == NetworkManager::kDisconnected && !manager->GetPeer()->IsActive();
        const bool closedServer = manager->IsServer() && manager->GetPeer()->IsActive();
        if ((idle || closedServer) && manager->GetPlayerCount() == 0)
            ++quietFrames;
        if (const MasterServerInterface* masterServer = MasterServerInterface::Get(); masterServer != nullptr && !masterServer->GetQueryPeer()->IsActive())
            ++idleMasterServerFrames;
        if (frame == 1)
            ping = manager->QueuePing("");
    };
    ASSERT_EQ(run.Run(), 0);
    EXPECT_EQ(quietFrames, 3);
    EXPECT_EQ(idleMasterServerFrames, 3);
    ASSERT_NE(ping, nullptr);
    EXPECT_TRUE(ping->IsDone()) << "a later frame's update started the queued ping";
    EXPECT_EQ(ping->GetTime(), -1);
    ping->Release();
}
}
