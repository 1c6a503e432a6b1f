#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptSceneHarness.h"

// Every internal call that the script images declare reaches a native body once the player has
// started: a call without one raises System.MissingMethodException, which ends the game. The ad
// views' bodies are the shell's, which registers them when it starts; this harness runs no shell.
namespace
{
TEST(ScriptScenesInternalCallBodies, EveryDeclaredInternalCallHasItsNativeBody)
{
    scenetests::StepFrame();
    std::vector<std::string> withoutBody;
    for (const std::string& call : Vaxo::ListInternalCallsWithoutBody())
        if (call.rfind("QuorlEngine.iOS.AD", 0) != 0)
            withoutBody.push_back(call);
    EXPECT_EQ(withoutBody, std::vector<std::string>());
}
}
