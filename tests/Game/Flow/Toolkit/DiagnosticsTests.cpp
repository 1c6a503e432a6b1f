/*
 * Tests small helper components and utilities: the frame statistics text, timed destruction, a
 * spinning prop, attaching transforms, screenshots, the debug log and a few stubs and stores.
 * Component tests add the component to a new object, step frames and look at the object or its
 * native side; the utilities are called directly. What is printed is read through a
 * ConsoleCapture, which has to exist before the code that prints. The debug log, time scale and
 * resource table are static, so tests reset them or set them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "Game/Content/GameTexts.h"
#include "Game/Flow/Widgets/AutoDestroy.h"
#include "Game/Flow/Widgets/DebugLog.h"
#include "Game/Flow/Widgets/FrameStatDisplay.h"
#include "Game/Util/IntMath.h"
#include "Game/Flow/Widgets/IntPairStore.h"
#include "Game/Flow/Widgets/ResourceTable.h"
#include "Game/Flow/Widgets/ScreenshotTool.h"
#include "Game/Flow/Widgets/ServiceStub.h"
#include "Game/Flow/Widgets/SingletonHost.h"
#include "Game/Flow/Widgets/SpinningProp.h"
#include "Game/Flow/Widgets/TimeScaleKeys.h"
#include "Game/Util/TransformUtil.h"
#include "Game/Flow/Widgets/TweenSpecDefaults.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "Runtime/Player/Loop/ScreenshotCapture.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Runtime/Text/GUIText.h"
#include "ScriptingAPI/GUILayer.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/RaisedException.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/ConsoleCapture.h"
#include "ToolkitTestWorld.h"
#include "tests/Tools/ScreenshotImage.h"

using namespace toolkittests;
using QuorlEngine::Quaternion;
using QuorlEngine::Vector3;

namespace
{
std::string ShownText(QuorlEngine::GUIText* text)
{
    // Reads the string from the native text behind the script object, which is what gets drawn.
    return std::string(static_cast<TextRenderingPrivate::GUIText*>(text->GetNativePointer())->GetText());
}

// The reference turns false once the engine has destroyed the object, even though the pointer
// itself is not null.
bool IsAlive(QuorlEngine::GameObject* object) { return static_cast<bool>(Vaxo::Ref<QuorlEngine::GameObject> { object }); }

float AngleBetween(Quaternion a, Quaternion b)
{
    // A quaternion and its negative are the same turn, hence the absolute value. Rounding can push
    // the product slightly above 1, where acos gives no number, so it is capped below. A quarter
    // turn against no turn gives 0.7071 and thus 90 degrees.
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::fmin(dot, 1.0f)) * 180.0f / static_cast<float>(M_PI);
}
}

TEST(GameFlowIntMath, PingPongBouncesBetweenZeroAndTheLength)
{
    struct Case
    {
        int t;
        int length;
        int expected;
    };
    // For length 3 the pattern repeats every 6 steps: t 4 is two steps before 6 and gives 2, and t
    // 7 gives 1 again. Negative t keeps its sign, so -1 and -7 both give -1. A length of 0 gives 0
    // for any t listed.
    const Case cases[] = {{0, 3, 0}, {1, 3, 1}, {2, 3, 2}, {3, 3, 3}, {4, 3, 2}, {5, 3, 1}, {6, 3, 0}, {7, 3, 1},
                          {-1, 3, -1}, {-7, 3, -1}, {-6, 3, 0}, {5, 0, 0}, {0, 0, 0}};
    for (const Case& bounce : cases)
        EXPECT_EQ(Game::IntMath::PingPong(bounce.t, bounce.length), bounce.expected) << "t " << bounce.t << ", length " << bounce.length;
}

TEST(GameFlowFrameStatDisplay, WithoutATextItSaysSoOnceAndSwitchesItselfOff)
{
    ConsoleCapture capture;
    Game::FrameStatDisplay* display = NewObject("Stats")->AddComponent<Game::FrameStatDisplay>();
    StepFrames(5);
    EXPECT_EQ(PrintsContaining(capture, Game::FrameStatMissingText), 1);
    EXPECT_FALSE(display->get_enabled());
    // The counter stays at 0, so the component stops before it counts a single frame.
    EXPECT_EQ(display->frames, 0);
}

TEST(GameFlowFrameStatDisplay, TheTextChangesEveryHalfSecondAndStaysFiniteWhilePaused)
{
    QuorlEngine::GameObject* object = NewObject("Stats");
    QuorlEngine::GUIText* text = object->AddComponent<QuorlEngine::GUIText>();
    ASSERT_NE(text, nullptr);
    object->AddComponent<Game::FrameStatDisplay>();
    // These 25 frames end before the first half second and the next 10 pass it, so the text must
    // be empty here and filled after them.
    StepFrames(25);
    EXPECT_EQ(ShownText(text), "");
    StepFrames(10);
    const std::string first = ShownText(text);
    EXPECT_FALSE(first.empty());
    StepFrames(30);
    const std::string second = ShownText(text);
    EXPECT_NE(second, first);

    Game::TimeScaleKeys::Pause();
    StepFrames(60);
    // No game time passes while paused, so the half second never completes and the old text stays,
    // however many frames run.
    EXPECT_EQ(ShownText(text), second);
    Game::TimeScaleKeys::Normal();
    StepFrames(31);
    const std::string resumed = ShownText(text);
    EXPECT_NE(resumed, second);
    // A rate worked out over zero time would print as inf or nan, which stod accepts; the finite
    // check is what catches it.
    EXPECT_TRUE(std::isfinite(std::stod(resumed))) << resumed;
}

TEST(GameFlowAutoDestroy, TheObjectGoesAfterItsLifetime)
{
    QuorlEngine::GameObject* object = NewObject("Short-lived");
    object->AddComponent<Game::AutoDestroy>()->lifetime = 0.5f;
    // The lifetime of half a second runs out between the 27th and the 33rd frame; the gap leaves
    // room for the frame in which the component starts.
    StepFrames(27);
    EXPECT_TRUE(IsAlive(object));
    StepFrames(6);
    EXPECT_FALSE(IsAlive(object));
}

TEST(GameFlowSpinningProp, ItTurnsALittleOverFourDegreesAFrameAboutY)
{
    // A fixed seed makes the run repeatable if the component draws random numbers.
    QuorlEngine::Random::InitState(42);
    QuorlEngine::GameObject* object = NewObject("Prop");
    object->AddComponent<Game::SpinningProp>();
    // One frame passes before the measurement, so the component's start is not part of the turn
    // that is compared.
    StepFrame();
    QuorlEngine::Transform* transform = object->get_transform();
    const Quaternion before = transform->get_rotation();
    StepFrame();
    const Quaternion after = transform->get_rotation();
    EXPECT_NEAR(AngleBetween(before, after), 4.0f + static_cast<float>(kFrameSeconds), 1e-2f);
    // Only about y: the object's up stays up.
    EXPECT_NEAR(after.x, 0.0f, 1e-6f);
    EXPECT_NEAR(after.z, 0.0f, 1e-6f);
}

TEST(GameFlowTransformUtil, AttachingTakesTheParentsOriginAndTurn)
{
    QuorlEngine::GameObject* parent = NewObject("Parent");
    parent->get_transform()->set_position(Vector3 { 3.0f, 4.0f, 5.0f });
    parent->get_transform()->set_localRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    QuorlEngine::GameObject* child = NewObject("Child");
    child->get_transform()->set_position(Vector3 { -1.0f, 0.0f, 2.0f });
    child->get_transform()->set_localScale(Vector3 { 2.0f, 2.0f, 2.0f });
    Game::TransformUtil::AttachTo(child->get_transform(), parent->get_transform());
    const Vector3 position = child->get_transform()->get_position();
    EXPECT_NEAR(position.x, 3.0f, 1e-5f);
    EXPECT_NEAR(position.z, 5.0f, 1e-5f);
    // The child's local rotation becomes the parent's 90 degrees and not the identity, while its
    // own offset and its scale of 2 are dropped.
    EXPECT_NEAR(AngleBetween(child->get_transform()->get_localRotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)), 0.0f, 1e-2f);
    EXPECT_EQ(child->get_transform()->get_localScale().x, 1.0f);
}

TEST(GameFlowTransformUtil, AttachingToNoParentKeepsTheRotation)
{
    QuorlEngine::GameObject* child = NewObject("Child");
    const Quaternion turned = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    child->get_transform()->set_rotation(turned);
    child->get_transform()->set_position(Vector3 { 1.0f, 2.0f, 3.0f });
    Game::TransformUtil::AttachTo(child->get_transform(), nullptr);
    EXPECT_NEAR(AngleBetween(child->get_transform()->get_rotation(), turned), 0.0f, 1e-2f);
    // Without a parent the position still goes to the origin; only the turn survives.
    EXPECT_EQ(child->get_transform()->get_localPosition().y, 0.0f);
}

TEST(GameFlowScreenshotTool, TheShotIsThreeTimesTheScreenAndSaysSoInItsName)
{
    // The name carries the width to height ratio, 4 to 3 or 1.33, and the enlarged size: 960x720
    // is three times 320x240.
    EXPECT_EQ(Utf8(Game::ScreenshotTool::FileName(kScreenWidth, kScreenHeight)), "Screenshot_1.33_960x720.png");
    Game::ScreenshotTool::Capture();
    // Capture only notes the path and the factor; the picture is taken by ShellCaptureScreenshot
    // after a frame, and the writer is stopped before the file is read back.
    const std::string file = GetPendingScreenshotPath();
    EXPECT_EQ(std::filesystem::path(file).filename(), "Screenshot_1.33_960x720.png");
    EXPECT_EQ(GetPendingScreenshotSuperSize(), 3);
    // What the application does once the frame is rendered, before it presents it.
    StepFrame();
    ShellCaptureScreenshot();
    StopScreenshotWriter();
    const RgbImage image = ReadPng(file);
    std::printf("screenshot %s: %dx%d\n", file.c_str(), image.width, image.height);
    EXPECT_EQ(image.width, 960);
    EXPECT_EQ(image.height, 720);
}

TEST(GameFlowDebugLog, RightAfterStartTheHistoryIsEmpty)
{
    Game::DebugLog::Reset();
    ConsoleCapture capture;
    Game::DebugLog::DumpHistory();
    // Even an empty history prints its heading, as one message.
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0].rfind(Game::DebugHistoryText, 0), 0u) << capture.Texts()[0];
    EXPECT_EQ(Game::DebugLog::HistoryBytes(), 0u);
}

TEST(GameFlowDebugLog, EachLogIsPrefixedAndKept)
{
    Game::DebugLog::Reset();
    ConsoleCapture capture;
    Game::DebugLog::Log2(Text("menu up"));
    Game::DebugLog::Log5(Text("offline"));
    EXPECT_EQ(PrintsContaining(capture, std::string(Game::DebugPrefix2Text) + "menu up"), 1);
    EXPECT_EQ(PrintsContaining(capture, std::string(Game::DebugPrefix5Text) + "offline"), 1);
    Game::DebugLog::DumpHistory();
    // The history holds the bare messages, each ended by a newline; the prefixes appear only in
    // what is printed at once.
    EXPECT_EQ(PrintsContaining(capture, std::string(Game::DebugHistoryText) + "menu up\noffline\n"), 1);
}

TEST(GameFlowDebugLog, ALongSessionKeepsOnlyTheNewestLines)
{
    Game::DebugLog::Reset();
    {
        // The inner scope ends this capture before the next one begins, which must see the dump
        // alone.
        ConsoleCapture quiet;
        for (int line = 0; line < 100000; ++line)
        {
            Game::DebugLog::Log1(Text(("line " + std::to_string(line)).c_str()));
            // Checked after every line, since the limit has to hold at all times and not just at
            // the end.
            ASSERT_LE(Game::DebugLog::HistoryBytes(), Game::DebugLog::kHistoryLimitBytes);
        }
    }
    EXPECT_GT(Game::DebugLog::HistoryBytes(), Game::DebugLog::kHistoryLimitBytes - 32);
    ConsoleCapture capture;
    Game::DebugLog::DumpHistory();
    ASSERT_EQ(capture.Texts().size(), 1u);
    // Cuts off the heading, so the text starts with the oldest line kept.
    const std::string dumped = capture.Texts()[0].substr(std::string(Game::DebugHistoryText).size());
    EXPECT_EQ(dumped.rfind("line ", 0), 0u) << "the oldest kept line is whole";
    EXPECT_NE(dumped.find("line 99999\n"), std::string::npos);
    EXPECT_EQ(dumped.find("line 0\n"), std::string::npos);
}

TEST(GameFlowSmallComponents, TheServiceStubAnswersNothing)
{
    Game::ServiceStub* stub = Game::SingletonHost::Create();
    ASSERT_NE(stub, nullptr);
    EXPECT_EQ(Utf8(stub->get_gameObject()->get_name()), Game::SingletonHostNameText);
    QuorlEngine::Object::Destroy(stub->get_gameObject());
    // The static calls give their fixed answers without needing the host object, whose destruction
    // was requested just above.
    EXPECT_EQ(Game::ServiceStub::Request(3), -1);
    EXPECT_FALSE(Game::ServiceStub::IsSessionActive());
}

TEST(GameFlowSmallComponents, TheDefaultTweenIsAnInstantUniformScale)
{
    const Game::TweenSpec spec = Game::TweenSpecDefaults::get_Spec();
    EXPECT_EQ(spec.kind, 1);
    EXPECT_EQ(spec.easing, 6);
    EXPECT_EQ(spec.duration, 0.0f);
    EXPECT_EQ(spec.end.x, 0.0f);
}

TEST(GameFlowSmallComponents, ATableMissingFromTheResourcesIsANullReferenceAndStaysUnloaded)
{
    // A table left loaded by earlier code would hide the failure, so it is dropped first.
    Game::ResourceTable::Unload();
    EXPECT_NE(scriptingtests::Raised([] { Game::ResourceTable::Get(0); }).first.find("NullReferenceException"), std::string::npos);
    // The failed load must leave no half-set table behind.
    EXPECT_EQ(Game::ResourceTable::table, nullptr);
}

TEST(GameFlowSmallComponents, ThePairStoreKeepsBothValues)
{
    // Two different values, one of them negative, would reveal a shared slot or a lost sign.
    Game::IntPairStore::set_First(4);
    Game::IntPairStore::set_Second(-9);
    EXPECT_EQ(Game::IntPairStore::get_First(), 4);
    EXPECT_EQ(Game::IntPairStore::get_Second(), -9);
}
