/*
 * Sign-in is followed from the Authenticate call to the filled local user, with and without a
 * screen, cancelled, repeated and unavailable. The script's authentication list gives the steps
 * the service goes through. Most tests let Settle run the frames, while the first steps them by
 * hand to see the screen in between. Where an answer is expected inside the call, nothing is
 * stepped before the check.
 */
#include <gtest/gtest.h>

#include "GameCenterSceneSupport.h"
#include "Platform/GameKit/GameKitService.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Graphics/Texture/Texture2DPixelAccess.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Social/GameCenterCallbacks.h"
#include "Runtime/Social/LocalPlayerAuthentication.h"
#include "ScriptingAPI/Scenes/ScriptSceneHarness.h"

namespace socialtests
{
namespace
{
// The scripting image is a wrapper around a native texture; this reaches the native side so that
// size and pixels can be checked, and throws if there is none.
Texture2D& NativeTextureOf(SocialImage* image)
{
    return *GetNativeObjectOrThrow<Texture2D>(reinterpret_cast<ManagedObjectPtr>(image));
}
}

TEST_F(GameCenterScene, SignInThroughTheScreenReportsAtALaterFrameWithThePlayersPhoto)
{
    // The steps are a sign-in screen followed by success. The photo is given as 80.6 points, and
    // the texture is expected to be 80 wide, so the fraction is dropped and not rounded up to 81.
    UseService(R"({"localPlayer": "G:1", "authentication": ["signInScreen", "signedIn"],
                   "players": [{"id": "G:1", "alias": "Ann", "photoPoints": 80.6, "photo": ")" + MakePng("ann", 80, "#ff0000") + "\"}]}");
    LocalUser* user = SocialFacade::GetLocalUser();
    std::vector<int> signedIn;
    bool screenWasUp = false;
    std::vector<std::string> focusAtResult;
    scenetests::ClearJournal();
    // The screen and the focus events are recorded at the moment of the result. Checked after the
    // loop, they could not show that the screen had closed before the callback ran.
    user->Authenticate(static_cast<ResultCallback*>(Vaxo::Closure<ResultCallback>([&](bool result) {
        signedIn.push_back(result ? 1 : 0);
        screenWasUp = m_Root.GetPresentedViewController() != nullptr;
        focusAtResult = scenetests::EventsOf("Receiver");
    })));
    EXPECT_TRUE(signedIn.empty());
    bool screenShown = false;
    // Frames are stepped one at a time because Settle would run past the moment when the screen is
    // up. The loop ends with the first result, and the limit of 50 keeps a lost result from
    // hanging the test.
    for (int frame = 0; frame < 50 && signedIn.empty(); ++frame)
    {
        GameKitService::Shared().WaitUntilIdle();
        scenetests::StepFrame();
        // Once seen, the screen stays noted, although it is gone again by the time the loop ends.
        screenShown = screenShown || m_Root.GetPresentedViewController() != nullptr;
    }
    EXPECT_TRUE(screenShown);
    EXPECT_FALSE(screenWasUp);
    EXPECT_EQ(focusAtResult, (std::vector<std::string> { "OnApplicationFocus(false)", "OnApplicationFocus(true)" }));
    EXPECT_EQ(signedIn, std::vector<int> { 1 });
    EXPECT_TRUE(user->get_authenticated());
    EXPECT_EQ(Vaxo::StringToUtf8(user->m_UserName), "Ann");
    EXPECT_EQ(Vaxo::StringToUtf8(user->m_ID), "G:1");
    Texture2D& photo = NativeTextureOf(user->get_image());
    ASSERT_EQ(photo.GetDataWidth(), 80);
    ASSERT_EQ(photo.GetDataHeight(), 80);
    ColorRGBA32 pixel;
    // One pixel from the middle of the photo is enough, since the PNG is a single colour.
    ASSERT_TRUE(GetPixels32(photo, 40, 40, 1, 1, 0, &pixel, 0));
    EXPECT_EQ(pixel, ColorRGBA32(255, 0, 0, 255));
}

TEST_F(GameCenterScene, AnswersInsideTheCallWithoutGameKitAndOnceSignedIn)
{
    UseService(R"({"available": false})");
    std::vector<int> results;
    SocialFacade::GetLocalUser()->Authenticate(Collect(&results));
    // Without GameKit the failure is already there when the call returns; no frame has been
    // stepped.
    EXPECT_EQ(results, std::vector<int> { 0 });
    EXPECT_EQ(Vaxo::StringToUtf8(SocialFacade::GetLocalUser()->m_ID), "");

    UseService(R"({"localPlayer": "G:1", "players": [{"id": "G:1", "alias": "Ann"}]})");
    SignIn();
    results.clear();
    // The player is already signed in, so a second request is answered at once and needs no
    // Settle.
    SocialFacade::GetLocalUser()->Authenticate(Collect(&results));
    EXPECT_EQ(results, std::vector<int> { 1 });
}

TEST_F(GameCenterScene, OfTwoSignInsOnlyTheSecondCallbackRunsAndOnlyOnce)
{
    UseService(R"({"localPlayer": "G:1", "players": [{"id": "G:1", "alias": "Ann"}]})");
    std::vector<int> first, second;
    SocialFacade::GetLocalUser()->Authenticate(Collect(&first));
    // The second call takes the place of the first callback while the sign-in is still running, so
    // the first list stays empty for good.
    SocialFacade::GetLocalUser()->Authenticate(Collect(&second));
    Settle();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<int> { 1 });

    // A result nobody waits for only refreshes the local user.
    InvokeGameCenterCallback("AuthenticateCallbackWrapper", 1);
    // The callback was used up by the first result, so the extra one must not add a second entry.
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(Vaxo::StringToUtf8(SocialFacade::GetLocalUser()->m_UserName), "Ann");
}

TEST_F(GameCenterScene, TheOlderSignInWithoutScreensAlsoPopulatesTheUser)
{
    // The script lists a sign-in screen here too, but the older interface signs in without
    // presenting one through the root.
    UseService(R"({"api": "older", "localPlayer": "G:7", "authentication": ["signInScreen", "signedIn"],
                   "players": [{"id": "G:7", "alias": "Old", "underage": true}]})");
    SignIn();
    LocalUser* user = SocialFacade::GetLocalUser();
    EXPECT_EQ(m_Root.GetPresentedViewController(), nullptr);
    EXPECT_EQ(Vaxo::StringToUtf8(user->m_UserName), "Old");
    EXPECT_TRUE(user->get_underage());
    // Its photo failed to load: a placeholder.
    EXPECT_EQ(NativeTextureOf(user->get_image()).GetDataWidth(), 76);
}

TEST_F(GameCenterScene, BeforeSignInEachPhotoAskedForIsANewPlaceholder)
{
    UseService(R"({"localPlayer": "G:1", "players": [{"id": "G:1"}]})");
    ManagedObjectPtr first = LocalPlayerAuthentication::GetLocalPlayerImage();
    ManagedObjectPtr second = LocalPlayerAuthentication::GetLocalPlayerImage();
    // Two different objects show that the placeholder is made for each request and not kept.
    EXPECT_NE(first, second);
    Texture2D& placeholder = *GetNativeObjectOrThrow<Texture2D>(second);
    EXPECT_EQ(placeholder.GetDataWidth(), 76);
    EXPECT_EQ(placeholder.GetDataHeight(), 76);
}

TEST_F(GameCenterScene, ASignInThePlayerCancelsEndsInFailureWithFocusBack)
{
    // The screen is followed by "signedOut", which stands for the player closing it without
    // signing in.
    UseService(R"({"localPlayer": "G:1", "players": [{"id": "G:1", "alias": "Ann"}], "authentication": ["signInScreen", "signedOut"]})");
    scenetests::ClearJournal();
    std::vector<int> results;
    SocialFacade::GetLocalUser()->Authenticate(Collect(&results));
    Settle();
    EXPECT_EQ(results, std::vector<int> { 0 });
    EXPECT_FALSE(SocialFacade::GetLocalUser()->get_authenticated());
    EXPECT_EQ(m_Root.GetPresentedViewController(), nullptr);
    // Focus must come back after a cancelled sign-in just as after a successful one, or the player
    // would stay unfocused.
    EXPECT_EQ(scenetests::EventsOf("Receiver"), (std::vector<std::string> { "OnApplicationFocus(false)", "OnApplicationFocus(true)" }));
}
}
