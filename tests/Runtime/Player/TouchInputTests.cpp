/*
 * Feeds scripted finger events to the touch input and checks what each frame reports as touches,
 * mouse keys, pointer position and GUI events. Send creates or updates one finger's touch and
 * delivers it together with the list of all live touches; Frame then processes the frame and reads
 * the snapshot. Events sent between two frames are merged, so the place of each Frame call decides
 * the result. The fixture installs its own screen, input manager and main view, and takes them out
 * again in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include "Platform/App/UIView.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Objects/Input/GUIEventManager.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
// A 640 x 960 pixel screen under a 320 x 480 point view: two pixels per point.
class TouchTestScreen : public ScreenManager
{
public:
    int32_t GetWidth() const override { return 640; }
    int32_t GetHeight() const override { return 960; }
};

ScreenManager* MakeTouchTestScreen()
{
    return new TouchTestScreen;
}

// Scripted fingers: each step moves one finger and delivers it as the window system would.
class TouchInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScreenManager::Create(&MakeTouchTestScreen);
        input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, kInstanceIDNone, kMemManager, kCreateObjectDefault));
        GetManagerTable().Set(InputManager::kManagerTableSlot, input);
        view.SetMultipleTouchEnabled(true);
        ShellSetMainTouchView(&view);
        InitTouchInput();
        GUIEventManager::Get().ClearEvents();
    }

    void TearDown() override
    {
        ShutdownTouchInput();
        // Both views are members of the fixture, so their registrations must go before the views
        // are destroyed.
        ShellRemoveViewTouchProcessing(&view);
        ShellRemoveViewTouchProcessing(&other);
        GUIEventManager::Get().ClearEvents();
        // The slot is emptied before the object is freed, so the manager table never holds a
        // dangling pointer.
        GetManagerTable().Set(InputManager::kManagerTableSlot, nullptr);
        Object::DestroyAndFree(input);
        ScreenManager::Destroy();
    }

    // Fills the list with null touches up to the index. A later call with a larger index can move
    // the elements, so the returned reference must not be kept across one.
    UITouchRef& Finger(size_t index)
    {
        while (fingers.size() <= index)
            fingers.push_back(nullptr);
        return fingers[index];
    }

    // Delivers one event of the finger: a new touch object for Began, the same one after.
    void Send(size_t index, UITouchPhase phase, CGPoint point, double time = 0.0, UIView* target = nullptr)
    {
        UITouchRef& touch = Finger(index);
        if (phase == UITouchPhase::kBegan)
        {
            touch = std::make_shared<UITouch>();
            touch->SetView(target != nullptr ? target : &view);
            touch->Begin(point, time);
        }
        else
            touch->Update(phase, point, time);
        // Every phase goes through this one entry point, so the input has to take the phase from
        // the touch itself.
        ShellTouchesBegan({touch}, Live());
        // Released only after the delivery: a finger that ends must still be listed as live for
        // its own last event and be missing from the list for later ones.
        if (phase == UITouchPhase::kEnded || phase == UITouchPhase::kCancelled)
            touch.reset();
    }

    UITouchSet Live() const
    {
        UITouchSet all;
        for (const UITouchRef& touch : fingers)
            if (touch)
                all.push_back(touch);
        return all;
    }

    // Advances the touch input by one frame, so a call matters even where its result is ignored.
    // The count is read after processing, because that step changes which touches are shown.
    std::vector<Touch> Frame()
    {
        ProcessTouchFrame();
        std::vector<Touch> touches(GetTouchCount());
        for (uint32_t i = 0; i < touches.size(); ++i)
            EXPECT_TRUE(GetTouch(i, touches[i]));
        return touches;
    }

    static std::string Phases(const std::vector<Touch>& touches)
    {
        // Indexed by the phase value, so the letters must keep the order of the enum: began,
        // moved, stationary, ended, cancelled.
        static const char* const kNames[] = {"B", "M", "S", "E", "C"};
        std::string text;
        for (const Touch& touch : touches)
            text += kNames[touch.phase];
        return text;
    }

    InputManager* input = nullptr;
    UIView view{CGRect{{0, 0}, {320, 480}}};
    UIView other{CGRect{{0, 0}, {100, 100}}};
    std::vector<UITouchRef> fingers;
};

struct PhaseCase
{
    const char* name;
    // Per frame, the events before it: finger, phase.
    std::vector<std::vector<std::pair<size_t, UITouchPhase>>> frames;
    std::vector<std::string> expected;
};

TEST_F(TouchInputTest, SnapshotPhasesFollowTheEventsOfEachFrame)
{
    using P = UITouchPhase;
    // Each expected string has one letter per touch shown in that frame. A tap that begins and
    // ends before the first frame is spread over two, "B" and then "E", so neither phase is lost.
    // With two fingers, "ES" shows the first ending while the second rests; after that only the
    // second is left, as "M".
    const PhaseCase cases[] = {
        {"tap between two frames", {{{0, P::kBegan}, {0, P::kEnded}}, {}, {}}, {"B", "E", ""}},
        {"began, moved and cancelled in one frame", {{{0, P::kBegan}, {0, P::kMoved}, {0, P::kCancelled}}, {}}, {"B", "C"}},
        {"held still", {{{0, P::kBegan}}, {}, {}}, {"B", "S", "S"}},
        {"moves after resting", {{{0, P::kBegan}}, {}, {{0, P::kMoved}}, {{0, P::kEnded}}, {}}, {"B", "S", "M", "E", ""}},
        {"stationary event then a move in one frame", {{{0, P::kBegan}}, {{0, P::kStationary}, {0, P::kMoved}}}, {"B", "M"}},
        {"two fingers keep their slots", {{{0, P::kBegan}, {1, P::kBegan}}, {{0, P::kEnded}}, {{1, P::kMoved}}}, {"BB", "ES", "M"}},
    };
    for (const PhaseCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        // Some cases end with a finger still down. Starting the input again and clearing the
        // fingers keeps such a touch out of the next case.
        InitTouchInput();
        fingers.clear();
        std::vector<std::string> seen;
        for (const auto& events : testCase.frames)
        {
            for (const auto& [finger, phase] : events)
                Send(finger, phase, {10.0f, 10.0f});
            seen.push_back(Phases(Frame()));
        }
        EXPECT_EQ(seen, testCase.expected);
    }
}

TEST_F(TouchInputTest, PositionsDeltasTimesAndTapCountsInScreenPixels)
{
    Send(0, UITouchPhase::kBegan, {80.0f, 120.0f}, 1.0);
    Finger(0)->SetTapCount(2);
    Send(0, UITouchPhase::kMoved, {90.0f, 120.0f}, 1.25);
    std::vector<Touch> touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].phase, kTouchPhaseBegan);
    // Two pixels per point give x = 90 * 2 = 180. The y axis is flipped to count from the bottom:
    // (480 - 120) * 2 = 720. The raw position stays in view points, at 90. The delta is (90 - 80)
    // * 2 = 20, and the phase stays Began despite the move.
    EXPECT_FLOAT_EQ(touches[0].position.x, 180.0f);
    EXPECT_FLOAT_EQ(touches[0].position.y, 720.0f);
    EXPECT_FLOAT_EQ(touches[0].rawPosition.x, 90.0f);
    EXPECT_FLOAT_EQ(touches[0].deltaPosition.x, 20.0f);
    EXPECT_FLOAT_EQ(touches[0].deltaTime, 0.25f);
    EXPECT_EQ(touches[0].tapCount, 2);
    EXPECT_FLOAT_EQ(touches[0].pressure, 1.0f);

    // Two moves in one frame add up; the next quiet frame clears the delta but keeps the time.
    Send(0, UITouchPhase::kMoved, {100.0f, 110.0f}, 1.5);
    Send(0, UITouchPhase::kMoved, {110.0f, 100.0f}, 2.0);
    touches = Frame();
    // From 90 to 110 points is 20 points, or 40 pixels. On the y axis the finger went from 120 up
    // to 100, which is positive 40 once flipped. The time runs from the last event before the
    // previous frame: 2.0 - 1.25 = 0.75.
    EXPECT_FLOAT_EQ(touches[0].deltaPosition.x, 40.0f);
    EXPECT_FLOAT_EQ(touches[0].deltaPosition.y, 40.0f);
    EXPECT_FLOAT_EQ(touches[0].deltaTime, 0.75f);
    touches = Frame();
    EXPECT_EQ(touches[0].phase, kTouchPhaseStationary);
    EXPECT_FLOAT_EQ(touches[0].deltaPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(touches[0].deltaTime, 0.75f);

    Touch untouched;
    untouched.fingerId = 77;
    // One touch exists, so index 1 is out of range; the call fails and must leave the caller's
    // struct as it was.
    EXPECT_FALSE(GetTouch(1, untouched));
    EXPECT_EQ(untouched.fingerId, 77);
}

TEST_F(TouchInputTest, TheHundredTwentyNinthFingerIsDroppedWithAnError)
{
    ConsoleCapture console;
    // The <= sends one finger more than there are slots; that last one is dropped and logs the
    // error once.
    for (size_t i = 0; i <= kMaxTouches; ++i)
        Send(i, UITouchPhase::kBegan, {1.0f, 1.0f});
    const std::vector<Touch> touches = Frame();
    ASSERT_EQ(touches.size(), kMaxTouches);
    EXPECT_EQ(touches.back().fingerId, static_cast<int32_t>(kMaxTouches - 1));
    const std::vector<std::string> texts = console.Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.find("Out of free touches!") != std::string::npos; }), 1);

    // Freed slots are taken again from the lowest.
    Send(5, UITouchPhase::kEnded, {1.0f, 1.0f});
    // The first frame still shows finger 5 as ended and the second lets go of it, so its slot is
    // free for the next finger.
    Frame();
    Frame();
    Send(kMaxTouches + 1, UITouchPhase::kBegan, {1.0f, 1.0f});
    const std::vector<Touch> after = Frame();
    ASSERT_EQ(after.size(), kMaxTouches);
    EXPECT_EQ(after[5].phase, kTouchPhaseBegan);
}

TEST_F(TouchInputTest, ATouchNoLongerListedIsCancelledAsStale)
{
    ConsoleCapture console;
    Send(0, UITouchPhase::kBegan, {1.0f, 1.0f});
    Frame();
    // The first finger vanished without an end event.
    fingers[0].reset();
    // The list sent with this event no longer contains finger 0, which is how the input finds out
    // that the finger is gone.
    Send(1, UITouchPhase::kBegan, {5.0f, 5.0f});
    // The stale touch is shown as cancelled for one frame, next to the new one, and is gone in the
    // frame after.
    EXPECT_EQ(Phases(Frame()), "CB");
    EXPECT_EQ(Phases(Frame()), "S");
    const std::vector<std::string> texts = console.Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.find("Stale touch detected!") != std::string::npos; }));
}

TEST_F(TouchInputTest, IgnoredViewsFeedNothingAndMainViewCoordinatesUseTheMainView)
{
    other.SetFrame(CGRect{{100, 100}, {100, 100}});
    view.AddSubview(&other);
    ShellSetViewTouchProcessing(&other, kViewTouchIgnored);
    Send(0, UITouchPhase::kBegan, {150.0f, 150.0f}, 0.0, &other);
    EXPECT_EQ(GetTouchCount(), 0u);
    Frame();
    EXPECT_EQ(GetTouchCount(), 0u);

    ShellSetViewTouchProcessing(&other, kViewTouchInMainViewCoordinates);
    Send(1, UITouchPhase::kBegan, {160.0f, 240.0f}, 0.0, &other);
    std::vector<Touch> touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    // The point is taken in the main view although the other view was hit: 160 * 2 = 320 and (480
    // - 240) * 2 = 480.
    EXPECT_FLOAT_EQ(touches[0].position.x, 320.0f);
    EXPECT_FLOAT_EQ(touches[0].position.y, 480.0f);

    // Unregistered: located in the view that was hit (100 x 100 points spread over the screen).
    ShellRemoveViewTouchProcessing(&other);
    Send(1, UITouchPhase::kMoved, {150.0f, 150.0f}, 0.0, &other);
    touches = Frame();
    // The window point (150, 150) is (50, 50) inside the other view, whose 100 points now span the
    // whole screen: 50 * 6.4 = 320 and (100 - 50) * 9.6 = 480. The registration is looked up per
    // event, so removing it changes a touch already under way.
    EXPECT_FLOAT_EQ(touches[0].position.x, 320.0f);
    EXPECT_FLOAT_EQ(touches[0].position.y, 480.0f);
    EXPECT_FLOAT_EQ(touches[0].rawPosition.x, 50.0f);
    other.RemoveFromSuperview();
}

TEST_F(TouchInputTest, TouchesEmulateMouseKeysPositionAndGuiEvents)
{
    GUIEventManager& events = GUIEventManager::Get();
    // The emulated buttons outlive a reset: an empty frame lets go of what earlier touches held.
    Frame();
    // Cleared after the frame, since letting go of held buttons can itself queue events.
    events.ClearEvents();
    Send(0, UITouchPhase::kBegan, {80.0f, 120.0f});
    Send(1, UITouchPhase::kBegan, {240.0f, 120.0f});
    Frame();
    // The number of fingers held decides the buttons: two fingers press the first two keys and
    // leave the third up.
    EXPECT_TRUE(input->GetKey(323));
    EXPECT_TRUE(input->GetKey(324));
    EXPECT_FALSE(input->GetKey(325));
    // The pointer sits midway between the fingers: (80 + 240) / 2 = 160 points, or 320 pixels.
    EXPECT_FLOAT_EQ(input->GetMousePosition().x, 320.0f);
    EXPECT_FLOAT_EQ(input->GetMousePosition().y, 720.0f);
    // A move (the position jumped from the origin), then both buttons down in GUI coordinates.
    ASSERT_EQ(events.GetEventCount(), 3);
    EXPECT_EQ(events.GetEvent(0).type, kNativeEventMouseMove);
    EXPECT_EQ(events.GetEvent(1).type, 0);
    EXPECT_EQ(events.GetEvent(1).button, 0);
    // GUI coordinates count from the top, so the pointer's 720 becomes 960 - 720 = 240.
    EXPECT_FLOAT_EQ(events.GetEvent(1).mousePosition.y, 240.0f);
    EXPECT_EQ(events.GetEvent(2).button, 1);
    events.ClearEvents();

    Send(1, UITouchPhase::kEnded, {240.0f, 120.0f});
    Send(0, UITouchPhase::kMoved, {90.0f, 120.0f});
    Frame();
    // Finger 1 is shown as ended in this frame, so one finger holds.
    EXPECT_TRUE(input->GetKey(323));
    EXPECT_FALSE(input->GetKey(324));
    // Packs type and button into one number per event, so 11 means type 1 with button 1.
    std::vector<int32_t> types;
    for (int32_t i = 0; i < events.GetEventCount(); ++i)
        types.push_back(events.GetEvent(i).type * 10 + events.GetEvent(i).button);
    // Move, drag with button 0, button 1 up, then the up that moves the pointer away.
    EXPECT_EQ(types, (std::vector<int32_t>{20, 30, 11, 10}));
    EXPECT_EQ(events.GetEvent(3).mousePosition.x, FLT_MAX);
    EXPECT_EQ(events.GetEvent(3).mousePosition.y, FLT_MAX);
    events.ClearEvents();

    input->SetSimulateMouseWithTouches(false);
    Send(0, UITouchPhase::kEnded, {90.0f, 120.0f});
    Frame();
    // Keys stay as they were; the GUI still gets the move and the release.
    EXPECT_TRUE(input->GetKey(323));
    EXPECT_EQ(events.GetEventCount(), 3);
}
}
