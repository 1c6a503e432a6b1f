#pragma once
#include <gtest/gtest.h>

#include "Game/FirstPass/FirstPassImage.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "ScriptingAPI/QuorlEngineImage.h"

// The scripting runtime with the engine image and the game's first-pass image, started once per
// program, without a player or a bundle: the first-pass classes reference only the engine image.
class FirstPassTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static bool started = [] {
            CurrentThread::InitMainThreadID();
            AddScriptImageRegistration(&RegisterQuorlEngineImage);
            AddScriptImageRegistration(&RegisterGameFirstPassImage);
            const char* arguments[] = { "" };
            return InitializeScriptingRuntime("Bundle/Data/Managed", "Bundle/Data/Managed", 1, arguments);
        }();
        ASSERT_TRUE(started);
    }
};
