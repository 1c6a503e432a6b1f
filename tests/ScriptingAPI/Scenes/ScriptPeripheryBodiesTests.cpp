#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptSceneHarness.h"

// The engine's own classes of legacy networking, iOS notifications, director playables and legacy
// animation: once the player has started, every wrapper of theirs reaches a native body. (The ad
// views' bodies are the shell's, which registers them when it starts; this harness runs no shell.)
namespace
{
bool IsPeripheryCall(const std::string& call)
{
    static const char* const kPrefixes[] = {
        "QuorlEngine.iOS.", "QuorlEngine.Experimental.Director.", "QuorlEngine.Network", "QuorlEngine.BitStream",
        "QuorlEngine.MasterServer", "QuorlEngine.HostData", "QuorlEngine.Animation", "QuorlEngine.Animator",
    };
    for (const char* prefix : kPrefixes)
        if (call.rfind(prefix, 0) == 0)
            return true;
    return false;
}

TEST(ScriptScenesPeripheryBodies, EveryWrapperOfThePeripheryClassesHasItsNativeBody)
{
    scenetests::StepFrame();
    std::vector<std::string> waiting;
    for (const std::string& call : Vaxo::ListInternalCallsWithoutBody())
        if (IsPeripheryCall(call) && call.rfind("QuorlEngine.iOS.AD", 0) != 0)
            waiting.push_back(call);
    EXPECT_EQ(waiting, std::vector<std::string>());
}
}
