#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"

// The demo's global managers file fills every slot whose class this engine registers: each one
// loads through the player's own start-up, at the path id its slot reads, and no slot is empty.
TEST(ManagerListingPlayerTest, EveryManagerSlotTheDemoFillsLoadsThroughThePlayersStartUp)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 2 --print-managers");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const struct
    {
        int slot;
        const char* className;
    } filled[] = {{0, "PlayerSettings"},       {1, "InputManager"},       {2, "TagManager"},
                  {3, "AudioManager"},         {4, "ScriptMapper"},       {5, "MonoManager"},
                  {6, "GraphicsSettings"},     {7, "TimeManager"},        {8, "DelayedCallManager"},
                  {9, "PhysicsManager"},       {10, "BuildSettings"},     {11, "QualitySettings"},
                  {12, "ResourceManager"},     {13, "NetworkManager"},    {14, "MasterServerInterface"},
                  {19, "RuntimeInitializeOnLoadManager"}, {20, "CloudWebServicesManager"}, {22, "QuorlConnectSettings"}};
    for (const auto& manager : filled)
        EXPECT_NE(result.output.find("manager slot " + std::to_string(manager.slot) + ": " + manager.className + "\n"), std::string::npos)
            << manager.className << "\n" << result.output;
    EXPECT_EQ(result.output.find("Global manager slot"), std::string::npos) << result.output;
}
