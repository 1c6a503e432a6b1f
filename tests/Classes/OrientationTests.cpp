/*
 * Checks the orientation arithmetic on bare numbers, then on a view turned by hand, and finally in
 * a running demo player whose script asks for portrait. Orientations are the numbers 1 to 4, and a
 * transform stands for the turn between two of them. The first four tests need no running
 * application. The last one gathers the window size and orientation at each frame and the view
 * events over the whole run, and compares them once the player has ended.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/QuorlViewControllerBase.h"
#include "Platform/App/SdlLibrary.h"
#include "Platform/App/UIView.h"
#include "Platform/App/UIWindow.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Player/Shell/ScreenManagerIPhone.h"
#include "tests/Classes/DemoPlayerRun.h"

namespace
{
TEST(OrientationTest, TheTransformBetweenTwoOrientationsTurnsTheFirstIntoTheSecond)
{
    // All 16 pairs are tried, including the four where both are the same and the transform must
    // change nothing.
    for (int64_t from = 1; from <= 4; ++from)
        for (int64_t to = 1; to <= 4; ++to)
            EXPECT_EQ(OrientationAfterTransform(from, OrientationChangeTransform(from, to)), to) << from << " -> " << to;
    // The table's rows: a quarter turn, a quarter turn back and a half turn from portrait.
    EXPECT_EQ(OrientationAfterTransform(1, OrientationTransform(3)), 3);
    EXPECT_EQ(OrientationAfterTransform(1, OrientationTransform(4)), 4);
    EXPECT_EQ(OrientationAfterTransform(1, OrientationTransform(2)), 2);
}

TEST(OrientationTest, UnknownOrientationsAndZeroTransformsPassThrough)
{
    // 0 and 5 lie just outside the valid 1 to 4 on either side.
    EXPECT_TRUE(OrientationTransform(0).IsIdentity());
    EXPECT_TRUE(OrientationTransform(5).IsIdentity());
    // An all-zero transform is no rotation at all, so the orientation is kept instead of an angle
    // being worked out from it.
    EXPECT_EQ(OrientationAfterTransform(3, CGAffineTransform::Zero()), 3);
    testing::internal::CaptureStdout();
    // A quarter turn cannot be applied to the unknown orientation 0: the value comes back
    // unchanged and the angle is printed.
    EXPECT_EQ(OrientationAfterTransform(0, OrientationTransform(3)), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "rotation unhandled: 90\n");
    // 5 falls back to portrait, but 0 stays 0, so an unknown orientation can still be told from
    // portrait.
    EXPECT_EQ(NormalizeOrientation(5), 1);
    EXPECT_EQ(NormalizeOrientation(0), 0);
}

TEST(OrientationTest, AViewTurnedByHandKeepsItsExtentInTheNewOrientation)
{
    QuorlPortraitOnlyViewController controller;
    // The starting orientation is set first, as the turn applied to the view leads from there to
    // the requested one.
    controller.SetInterfaceOrientation(1);
    UIView view(CGRect{{}, CGSize{320.0f, 480.0f}});
    ApplyOrientationToView(controller, view, 3);
    // Exactly: the pixel size is the extent times the scale, truncated, so 479.99997 would lose a pixel.
    EXPECT_EQ(view.GetBounds().size.width, 480.0f);
    EXPECT_EQ(view.GetBounds().size.height, 320.0f);
    EXPECT_EQ(OrientationAfterTransform(1, view.GetTransform()), 3);
    // The view is already turned to 480 by 320 here, so the extent has to swap back and not just
    // stay as it was.
    ApplyOrientationToView(controller, view, 2);
    EXPECT_EQ(view.GetBounds().size.width, 320.0f);
    EXPECT_EQ(view.GetBounds().size.height, 480.0f);
}

TEST(OrientationTest, FixedControllersAllowOneOrientation)
{
    // Each mask is 1 shifted left by the orientation's number: 1 gives 2, 2 gives 4, 3 gives 8 and
    // 4 gives 16.
    EXPECT_EQ(QuorlPortraitOnlyViewController().SupportedInterfaceOrientations(), 2u);
    EXPECT_EQ(QuorlPortraitUpsideDownOnlyViewController().SupportedInterfaceOrientations(), 4u);
    EXPECT_EQ(QuorlLandscapeRightOnlyViewController().SupportedInterfaceOrientations(), 8u);
    EXPECT_EQ(QuorlLandscapeLeftOnlyViewController().SupportedInterfaceOrientations(), 16u);
}

class RecordingListener : public ViewEventListener
{
public:
    void ViewWillAppear() override { events.push_back("will appear"); }
    void ViewDidAppear() override { events.push_back("did appear"); }
    void ViewWillDisappear() override { events.push_back("will disappear"); }
    std::vector<std::string> events;
};

// Queues an O key press, addressed to the application's own window, which stands for turning the
// device. SDL handles queued events when they are next polled, so the effect can only show in a
// later frame.
void PressOrientationKey()
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = QuorlAppController::GetAppController()->GetWindow()->GetSystemWindowID();
    key.key.keysym.sym = SDLK_o;
    Sdl().SDL_PushEvent(&key);
}

// The demo rotates automatically in a landscape window. A script asking for portrait makes the
// next repaint switch to the portrait-only controller, which turns the window upright; turning the
// device then changes nothing, since that controller allows no other orientation.
TEST(OrientationTest, ARequestedOrientationSwitchesToItsFixedControllerAndStopsAutomaticRotation)
{
    RecordingListener listener;
    // Registered before the run so that the launch is recorded too, and unregistered after it
    // because the listener lives on this test's stack.
    RegisterViewEventListener(&listener);
    std::vector<std::array<float, 2>> sizes;
    std::vector<int32_t> orientations;
    uint32_t defaultMask = 0;
    DemoPlayerRun run;
    run.frames = 6;
    run.onFrame = [&](int frame) {
        // The size is taken before anything is requested in the same callback, so the request made
        // in frame 2 cannot affect the entry for frame 2.
        const CGSize size = QuorlAppController::GetAppController()->GetWindow()->GetFrame().size;
        sizes.push_back({size.width, size.height});
        orientations.push_back(GetShellScreenState().currentOrientation);
        if (frame == 2)
        {
            // Read before the request, since the request leads to another root view controller
            // with a mask of its own.
            defaultMask = QuorlAppController::GetAppController()->GetRootViewController()->SupportedInterfaceOrientations();
            ScreenManager::Get()->RequestOrientation(kScreenOrientationPortrait);
        }
        if (frame == 4)
            PressOrientationKey();
    };
    ASSERT_EQ(run.Run(), 0);
    UnregisterViewEventListener(&listener);
    ASSERT_EQ(sizes.size(), 6u);
    EXPECT_NE(defaultMask, 0u);
    // Index 1 is frame 2, still landscape; index 3 is frame 4, after the switch. The last entry,
    // frame 6, comes after the key press of frame 4 and must still be upright.
    EXPECT_EQ(sizes[1], (std::array<float, 2>{960.0f, 640.0f}));
    EXPECT_EQ(sizes[3], (std::array<float, 2>{640.0f, 960.0f}));
    EXPECT_EQ(sizes.back(), (std::array<float, 2>{640.0f, 960.0f}));
    EXPECT_EQ(orientations.back(), kScreenOrientationPortrait);
    // The splash controller appeared at launch and left for the auto-rotating one; the portrait one
    // replaced that.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"will appear", "did appear", "will disappear", "will appear", "did appear",
                                                         "will disappear", "will appear", "did appear"}));
}
}
