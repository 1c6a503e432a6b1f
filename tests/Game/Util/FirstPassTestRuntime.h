#pragma once
#include <gtest/gtest.h>

#include "Game/FirstPass/FirstPassImage.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/ScriptRuntimeAlone.h"

// The scripting runtime with the engine image and the game's first-pass image, started once per
// program, without a player or a bundle: the first-pass classes reference only the engine image.
class FirstPassTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static bool started = StartScriptRuntimeAlone({&RegisterQuorlEngineImage, &RegisterGameFirstPassImage});
        ASSERT_TRUE(started);
    }
};
