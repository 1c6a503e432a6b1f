#include <random>

#include "Runtime/AssetBundles/AssetBundleFuzzEntry.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "AssetBundleFixture.h"
#include "TestSupport/FuzzMutations.h"

using bundletest::AssetBundleTest;

// The bundle fuzz target's body over every truncation and seeded byte flips of each test bundle:
// each ends cleanly, with nothing left loaded.
TEST_F(AssetBundleTest, DamagedBundlesFailCleanly)
{
    SetConsolePrintHook([](int, const char*, va_list) { return 0; });
    std::mt19937 random(20261218);
    for (const std::vector<uint8_t>& bundle : bundletest::BuildTestBundles())
    {
        ASSERT_FALSE(bundle.empty());
        for (size_t length = 0; length <= bundle.size(); ++length)
            FuzzAssetBundleLoad(bundle.data(), length);
        for (int round = 0; round < 300; ++round)
        {
            std::vector<uint8_t> input = bundle;
            MutateFuzzInput(input, random);
            FuzzAssetBundleLoad(input.data(), input.size());
        }
    }
    SetConsolePrintHook(nullptr);
    std::vector<Object*> left;
    Object::FindAllObjectsOfClass(AssetBundle::kClassID, left, false);
    EXPECT_TRUE(left.empty());
    EXPECT_FALSE(GetPersistentManager().IsFileOpen("archive:/CAB-test/CAB-test"));
}
