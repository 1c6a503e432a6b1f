#include <gtest/gtest.h>

#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkPing.h"
#include "tests/Classes/DemoPlayerRun.h"

namespace
{
// The demo bundle's network manager is loaded with the global managers and idles: no peer runs,
// yet the player loop updates it every frame, which starts a queued ping on its worker.
TEST(DemoNetworkManagerTest, TheLoadedManagerIdlesAndIsUpdatedEveryFrame)
{
    int idleFrames = 0;
    PingTime* ping = nullptr;
    DemoPlayerRun run;
    run.frames = 3;
    run.onFrame = [&](int frame) {
        NetworkManager* manager = NetworkManager::Get();
        if (manager == nullptr)
            return;
        if (manager->GetRole() == NetworkManager::kDisconnected && !manager->GetPeer()->IsActive())
            ++idleFrames;
        if (frame == 1)
            ping = manager->QueuePing("");
    };
    ASSERT_EQ(run.Run(), 0);
    EXPECT_EQ(idleFrames, 3);
    ASSERT_NE(ping, nullptr);
    EXPECT_TRUE(ping->IsDone()) << "a later frame's update started the queued ping";
    EXPECT_EQ(ping->GetTime(), -1);
    ping->Release();
}
}
