#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"
#include "Runtime/Player/Startup/PlayerContentLoader.h"
#include "Runtime/Player/Startup/PlayerShutdown.h"
#include "Runtime/Player/Startup/PlayerStartup.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/TemporaryHome.h"

namespace
{
// A loader whose global managers fail to load with the given texts.
class FailingLoader : public PlayerContentLoader
{
public:
    std::string LoadStartupManagers(const std::string& path) override
    {
        calls.push_back("startup " + path);
        return startupError;
    }
    std::string LoadGlobalManagersAndAssets(const std::string& path, const std::string& assetsPath, uint32_t slotMask) override
    {
        calls.push_back("all " + path + " " + assetsPath + " " + std::to_string(slotMask));
        return assetsError;
    }

    std::string startupError;
    std::string assetsError;
    std::vector<std::string> calls;
};

// The engine core starts once per process (this suite has a program of its own), so one test
// walks the stages.
TEST(PlayerStartupTest, StagesPrintTheLoadersFailuresAndTheVersionLineOnce)
{
    TemporaryHome home;
    TemporaryFolder data;
    std::ofstream(data.Path() + "/globalgamemanagers").put('\0');
    FailingLoader loader;
    loader.startupError = "The file is not a serialized file";
    loader.assetsError = "The global managers' assets are missing";
    InstallPlayerContentLoader(&loader);
    CreateVirtualFileSystem();
    ConsoleCapture console;

    // No "data.quorl3d" in the folder: not an error; the managers' failure is.
    EXPECT_FALSE(PlayerInitEngineNoGraphics(data.Path(), data.Path()));
    EXPECT_FALSE(PlayerInitEngineGraphics());
    EXPECT_FALSE(PlayerInitEngineGraphics());
    // The graphics start registered the built-in resources; its cleanup forgets them again.
    const BuiltinResourceTable& resources = GetBuiltinResourceTable();
    EXPECT_TRUE(resources.ServesEverything());
    EXPECT_NE(resources.FindIdentifier(kClassIDFont, "Arial.ttf"), kInstanceIDNone);

    const std::vector<std::string> texts = console.Texts();
    CleanupEngine();
    EXPECT_TRUE(resources.GetRecords().empty());
    DestroyPersistentManager();
    DestroyVirtualFileSystem();
    InstallPlayerContentLoader(nullptr);

    // Without default resources in the folder, graphics start-up (and the fallback material) report
    // the missing error shader; every lookup tries again.
    const std::string missingErrorShader = "The resource Internal-ErrorShader.shader could not be loaded";
    std::vector<std::string> others;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(others),
                 [&](const std::string& text) { return text.rfind(missingErrorShader, 0) != 0; });
    EXPECT_LT(others.size(), texts.size());
    const std::string version = std::string("Initialize engine version: ") + GetEngineVersion() + "\n";
    EXPECT_EQ(others, (std::vector<std::string>{"PlayerInitEngineNoGraphics settings: The file is not a serialized file\n", version,
                                               "PlayerInitEngineGraphics: The global managers' assets are missing\n",
                                               "PlayerInitEngineGraphics: The global managers' assets are missing\n"}));
    const std::string startup = "startup " + data.Path() + "/globalgamemanagers";
    const std::string all = "all globalgamemanagers globalgamemanagers.assets 4294967295";
    EXPECT_EQ(loader.calls, (std::vector<std::string>{startup, all, all}));
    EXPECT_FALSE(IsEngineGraphicsInitialized());
}
}
