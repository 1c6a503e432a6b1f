#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/GameKit/GameKitScript.h"
#include "Platform/GameKit/GameKitService.h"
#include "Runtime/Social/AchievementWrapper.h"
#include "Runtime/Social/GameCenterCallbacks.h"
#include "Runtime/Social/GameCenterState.h"
#include "Runtime/Social/GameKitCompletions.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterPlatform.h"
#include "ScriptingAPI/SocialPlatforms/Social.h"

// The local Game Center service of a player running in the test's process: set up from a test's
// script and store, with the engine side started afresh, and settled by stepping frames until
// everything started has come back.
namespace gamecenter
{
inline void UseService(const std::string& json, const std::string& storePath)
{
    GameKitScript script;
    std::string error;
    ASSERT_TRUE(ParseGameKitScript(json, script, error)) << error;
    script.store = storePath;
    GameKitService::Shared().Configure(script);
    ResetGameCenterStateForTests();
    AchievementWrapper::ResetForTests();
    QuorlEngine::SocialPlatforms::GameCenter::GameCenterPlatform::m_LocalUser = nullptr;
}

// Runs frames until the service is idle, its completions ran and no result waits in the queue.
inline void Settle(void (*stepFrame)())
{
    for (;;)
    {
        GameKitService::Shared().WaitUntilIdle();
        if (RunGameKitCompletions() > 0)
            continue;
        if (GetQueuedGameCenterCallbackCount() == 0)
            return;
        stepFrame();
    }
}

// Signs the local user in through the social facade, as the game does, and settles; the test
// fails unless the one answer is a success.
inline void SignIn(void (*stepFrame)())
{
    using QuorlEngine::SocialPlatforms::ResultCallback;
    std::vector<bool> results;
    QuorlEngine::SocialPlatforms::SocialFacade::GetLocalUser()->Authenticate(
        static_cast<ResultCallback*>(Vaxo::Closure<ResultCallback>([&results](bool signedIn) { results.push_back(signedIn); })));
    Settle(stepFrame);
    ASSERT_EQ(results, std::vector<bool> {true});
}
}
