/*
 * Checks how the connect service decides between continuing a player session and beginning a new
 * one. The fixture registers for the session state callbacks and records the announcements, while
 * a test clock controls how long pauses and restarts last. Sessions are stored in the preferences,
 * which live in a temporary home, so a second service can pick up where the first left off. The
 * last test compares the session id generator with the same arithmetic done by Python.
 */
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Platform/Prefs/StandardUserDefaults.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Network/CloudServices/CloudClock.h"
#include "Runtime/Network/Connect/QuorlConnectService.h"
#include "Runtime/Objects/Settings/PlayerPrefs.h"
#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"
#include "TestSupport/TemporaryHome.h"

namespace
{
std::atomic<int64_t> s_NowMilliseconds { 1700000000000 };
int64_t ReadNow() { return s_NowMilliseconds.load(); }

// Elapsed is in milliseconds and leaves out the time spent paused.
struct Announcement
{
    int32_t state;
    uint64_t id;
    uint64_t elapsed;
};

class ConnectServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Previous = SetCloudClockSource(&ReadNow);
        GetPlayerSessionStateCallbacks().Register(&Record, this);
    }
    void TearDown() override
    {
        // The registration holds a pointer to this fixture, so it must be removed before the
        // fixture is destroyed.
        GetPlayerSessionStateCallbacks().Unregister(&Record);
        SetCloudClockSource(m_Previous);
        CloseStandardUserDefaults();
    }
    // Static because the callback is a plain function; the fixture comes back as the pointer given
    // at registration.
    static void Record(void* test, int32_t state, uint64_t id, uint64_t elapsed)
    {
        static_cast<ConnectServiceTest*>(test)->announced.push_back({ state, id, elapsed });
    }
    void Advance(int64_t milliseconds) { s_NowMilliseconds += milliseconds; }

    TemporaryHome home;
    std::vector<Announcement> announced;
    CloudClockSource m_Previous = nullptr;
};

TEST_F(ConnectServiceTest, PausesUpToThirtyMinutesContinueTheSession)
{
    QuorlConnectService service;
    service.SetSessionState(QuorlConnectService::kPaused); // before the start: ignored
    service.SetSessionState(QuorlConnectService::kStarted);
    // Starting twice is announced once, which the count below confirms.
    service.SetSessionState(QuorlConnectService::kStarted);
    ASSERT_EQ(announced.size(), 1u);
    const uint64_t first = announced[0].id;
    EXPECT_NE(first, 0u);
    EXPECT_EQ(announced[0].elapsed, 0u);
    // The preference holds the id as decimal text.
    EXPECT_EQ(std::string(PlayerPrefs::GetString("quorl.player_sessionid").c_str()), std::to_string(first));

    Advance(90000);
    service.SetSessionState(QuorlConnectService::kPaused);
    // Ten minutes of pause add nothing: the resume reports the 90000 reached before it, and five
    // more active seconds make 95000.
    Advance(10 * 60000);
    service.SetSessionState(QuorlConnectService::kResumed);
    EXPECT_EQ(announced.back().id, first);
    EXPECT_EQ(announced.back().elapsed, 90000u);
    Advance(5000);
    service.SetSessionState(QuorlConnectService::kPaused);
    EXPECT_EQ(announced.back().elapsed, 95000u);

    // The limit applies to a single pause. This one is over thirty minutes, so the id changes and
    // the time starts again at 0.
    Advance(31 * 60000);
    service.SetSessionState(QuorlConnectService::kResumed);
    EXPECT_NE(announced.back().id, first);
    EXPECT_EQ(announced.back().elapsed, 0u);
}

TEST_F(ConnectServiceTest, ARestartWithinThirtyMinutesContinuesTheStoredSession)
{
    uint64_t id = 0;
    {
        QuorlConnectService service;
        service.SetSessionState(QuorlConnectService::kStarted);
        Advance(60000);
        service.SetSessionState(QuorlConnectService::kStopped);
        id = announced.back().id;
        EXPECT_EQ(announced.back().elapsed, 60000u);
    }
    // Closes the preferences so that the second service has to read the session back from storage.
    // The five minutes between the runs are not added to the 60000.
    CloseStandardUserDefaults();
    Advance(5 * 60000);
    QuorlConnectService restarted;
    restarted.SetSessionState(QuorlConnectService::kStarted);
    EXPECT_EQ(announced.back().id, id);
    EXPECT_EQ(announced.back().elapsed, 60000u);
}

TEST_F(ConnectServiceTest, TheStartUpSceneLoadStartsAndThePauseNotificationsFollow)
{
    QuorlConnectService service;
    // Subscribes the service to the global callbacks; it does not start the session yet.
    service.Start();
    GlobalCallbacks& callbacks = GlobalCallbacks::Get();
    callbacks.applicationPause.Invoke(true); // still stopped
    EXPECT_TRUE(announced.empty());
    PostLoadQueue queue(kMemTempAlloc);
    // A load with 0 as its last argument does not start the session; the one with 2 does.
    callbacks.sceneLoadedAfterAwake.Invoke(nullptr, queue, 0);
    EXPECT_TRUE(announced.empty());
    callbacks.sceneLoadedAfterAwake.Invoke(nullptr, queue, 2);
    callbacks.applicationPause.Invoke(true);
    callbacks.playerQuit.Invoke();
    std::vector<int32_t> states;
    for (const Announcement& announcement : announced)
        states.push_back(announcement.state);
    // Started, paused and stopped, in this order.
    EXPECT_EQ(states, (std::vector<int32_t> { 1, 2, 0 }));
    service.Stop();
    // After Stop the same callback no longer reaches the service, so the count stays at three.
    callbacks.sceneLoadedAfterAwake.Invoke(nullptr, queue, 2);
    EXPECT_EQ(announced.size(), 3u);
}

// The session id as python3 evaluates the xorshift from the seed.
uint64_t PythonSessionId(uint32_t seed)
{
    // Python integers do not overflow, so the remainder by 2**32 keeps the arithmetic at 32 bits.
    // The line break inside the text is needed, as a for loop cannot follow other statements on
    // one line. The 32-bit result fills both halves of the id.
    const std::string command = "python3 -c \"s=" + std::to_string(seed) +
                                ";M=2**32;w=s\nfor _ in range(3): w=(w*1812433253+1)%M\nt=(s^(s<<11))%M;r=w^(w>>19)^t^(t>>8);print((r<<32)|r)\"";
    FILE* pipe = popen(command.c_str(), "r");
    unsigned long long value = 0;
    if (pipe != nullptr)
    {
        // If python3 is not available there is no number to read, and the resulting 0 makes the
        // comparison fail instead of passing unnoticed.
        if (std::fscanf(pipe, "%llu", &value) != 1)
            value = 0;
        pclose(pipe);
    }
    return value;
}

TEST(SessionIdTest, MatchesAnIndependentEvaluation)
{
    // The second seed is above 2147483647, so signed arithmetic or a signed right shift would show
    // up as a difference.
    for (uint32_t seed : { 12345u, 4000000000u })
        EXPECT_EQ(QuorlConnectService::MakeSessionId(seed), PythonSessionId(seed)) << seed;
}
} // namespace
