/*
 * Checks how Game Center results get back to script callbacks, by two routes. A sign-in or
 * progress report without GameKit answers inside the call itself, while results queued by name
 * wait for the frame step and arrive one at a time. Both tests gather the results as numbers in a
 * local vector.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Platform/GameKit/GameKitService.h"
#include "Runtime/Social/GameCenterCallbacks.h"
#include "Runtime/Social/GameCenterState.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterPlatform.h"

using namespace scenetests;

namespace
{
using namespace QuorlEngine::SocialPlatforms;
using QuorlEngine::SocialPlatforms::GameCenter::GameCenterPlatform;

// The closure keeps the bare pointer, so the vector must outlive any call of the returned
// callback. True is stored as 1 and false as 0.
ResultCallback* Collect(std::vector<int>* results)
{
    return static_cast<ResultCallback*>(
        Vaxo::Closure<ResultCallback>([results](bool result) { results->push_back(result ? 1 : 0); }));
}
}

TEST(ScriptScenesGameCenter, WithoutGameKitSignInFailsInsideTheCallAndProgressIsRefused)
{
    GameKitScript missing;
    missing.available = false;
    // The service is made unavailable first and the state cleared after, so nothing from an
    // earlier sign-in is left when Authenticate runs.
    GameKitService::Shared().Configure(missing);
    ResetGameCenterStateForTests();
    LocalUser* user = SocialFacade::GetLocalUser();
    std::vector<int> signedIn, reported;
    user->Authenticate(Collect(&signedIn));
    // No frame is stepped before this check, so the failure must have been delivered before
    // Authenticate returned.
    EXPECT_EQ(signedIn, std::vector<int> { 0 });
    EXPECT_FALSE(user->get_authenticated());
    EXPECT_EQ(Vaxo::StringToUtf8(user->m_ID), "");
    // Even a user who is not signed in has an image backed by a real 76 by 76 texture.
    Texture2D* photo = GetNativeObjectOrThrow<Texture2D>(reinterpret_cast<ManagedObjectPtr>(user->get_image()));
    EXPECT_EQ(photo->GetDataWidth(), 76);
    EXPECT_EQ(photo->GetDataHeight(), 76);

    SocialFacade::ReportProgress(ManagedText("first"), 100.0, Collect(&reported));
    EXPECT_EQ(reported, std::vector<int> { 0 });
}

TEST(ScriptScenesGameCenter, QueuedResultsReachScriptsOnePerFrameAtTheFramesEnd)
{
    std::vector<int> progress;
    GameCenterPlatform::s_ProgressCallback = Collect(&progress);
    QueueGameCenterCallback("ProgressCallbackWrapper", 1);
    QueueGameCenterCallback("ProgressCallbackWrapper", 0);
    QueueGameCenterCallback("ProgressCallbackWrapper", 1);
    EXPECT_TRUE(progress.empty());
    StepFrame();
    EXPECT_EQ(progress, std::vector<int> { 1 });
    StepFrame();
    EXPECT_EQ(progress, (std::vector<int> { 1, 0 }));
    StepFrame();
    EXPECT_EQ(progress, (std::vector<int> { 1, 0, 1 }));
    // A fourth step with an empty queue must not repeat the last result.
    StepFrame();
    EXPECT_EQ(progress.size(), 3u);
}
