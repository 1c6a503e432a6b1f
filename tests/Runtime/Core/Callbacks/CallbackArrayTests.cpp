/*
 * Drives an array of int callbacks through registration, removal, user data, the capacity limit
 * and a removal in the middle of a walk. The callbacks append a tag and the received value to
 * g_Calls, so one comparison shows who ran, in which order and with which argument. The fixture
 * empties that shared log before each test, and InvokeWith empties it again, so a result covers a
 * single walk.
 */
#include "Runtime/Core/Callbacks/CallbackArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport/ConsoleCapture.h"

namespace
{
std::vector<std::string> g_Calls;

using IntCallbacks = CallbackArray<int>;

void A(int value) { g_Calls.push_back("A" + std::to_string(value)); }
void B(int value) { g_Calls.push_back("B" + std::to_string(value)); }
void C(int value) { g_Calls.push_back("C" + std::to_string(value)); }

// Dereferences userData unchecked, so it has to be registered with the address of a live
// std::string.
void WithUserData(void* userData, int value)
{
    g_Calls.push_back(*static_cast<std::string*>(userData) + std::to_string(value));
}

class CallbackArrayTests : public ::testing::Test
{
protected:
    void SetUp() override { g_Calls.clear(); }

    std::vector<std::string> InvokeWith(int value)
    {
        g_Calls.clear();
        m_Callbacks.Invoke(value);
        return g_Calls;
    }

    IntCallbacks m_Callbacks;
};

TEST_F(CallbackArrayTests, InvokesInRegistrationOrderAndUnregisterClosesTheGap)
{
    m_Callbacks.Register(&A);
    m_Callbacks.Register(&B);
    m_Callbacks.Register(&C);
    EXPECT_EQ(InvokeWith(1), (std::vector<std::string>{"A1", "B1", "C1"}));

    m_Callbacks.Unregister(&B);
    EXPECT_EQ(m_Callbacks.GetCount(), 2u);
    EXPECT_EQ(InvokeWith(2), (std::vector<std::string>{"A2", "C2"}));

    // B returns at the end, not in its old place between A and C.
    m_Callbacks.Register(&B);
    EXPECT_EQ(InvokeWith(3), (std::vector<std::string>{"A3", "C3", "B3"}));
}

TEST_F(CallbackArrayTests, UnregisterRemovesOnlyTheFirstMatchAndIgnoresAbsentFunctions)
{
    m_Callbacks.Register(&A);
    m_Callbacks.Register(&B);
    m_Callbacks.Register(&A);
    // Neither function is registered, so both calls must leave the three entries alone.
    m_Callbacks.Unregister(&C);
    m_Callbacks.Unregister(&WithUserData);
    EXPECT_EQ(InvokeWith(0), (std::vector<std::string>{"A0", "B0", "A0"}));

    m_Callbacks.Unregister(&A);
    EXPECT_EQ(InvokeWith(0), (std::vector<std::string>{"B0", "A0"}));
}

TEST_F(CallbackArrayTests, UserDataIsPassedFirstOnlyToFunctionsRegisteredWithIt)
{
    std::string prefix = "user";
    m_Callbacks.Register(&WithUserData, &prefix);
    m_Callbacks.Register(&A, nullptr, &prefix); // kept, but A takes the event arguments only
    EXPECT_EQ(InvokeWith(5), (std::vector<std::string>{"user5", "A5"}));

    EXPECT_TRUE(m_Callbacks.IsRegistered(&WithUserData));
    EXPECT_TRUE(m_Callbacks.IsRegistered(&A));
    EXPECT_FALSE(m_Callbacks.IsRegistered(&B));
    m_Callbacks.Unregister(&WithUserData);
    EXPECT_EQ(InvokeWith(6), (std::vector<std::string>{"A6"}));
}

TEST_F(CallbackArrayTests, RegistrationBeyondCapacityIsRefusedWithAnError)
{
    // Only the last slot gets C, so a log ending in "C0" shows that the refused registration did
    // not overwrite the final entry.
    for (uint32_t i = 0; i < kMaxCallback; ++i)
        m_Callbacks.Register(i + 1 == kMaxCallback ? &C : &A);

    ConsoleCapture console;
    m_Callbacks.Register(&B);

    EXPECT_EQ(m_Callbacks.GetCount(), kMaxCallback);
    EXPECT_FALSE(m_Callbacks.IsRegistered(&B));
    EXPECT_EQ(InvokeWith(0).back(), "C0");
    EXPECT_EQ(console.Prints(), (std::vector<ConsoleCapture::Print>{
        {kConsoleLevelError, "Callback registration failed. Increase kMaxCallback.\n \n(Filename:  Line: 0)\n\n"}}));
}

IntCallbacks* g_Array = nullptr;

void UnregisterC(int value)
{
    g_Calls.push_back("U" + std::to_string(value));
    g_Array->Unregister(&C);
}

TEST_F(CallbackArrayTests, CallbackThatUnregistersALaterEntryShortensTheWalk)
{
    // UnregisterC receives no user data and reaches the array through this global, which must be
    // set before the walk.
    g_Array = &m_Callbacks;
    m_Callbacks.Register(&UnregisterC);
    m_Callbacks.Register(&C);
    // C is at index 1 when the walk starts and gone after the first call. A walk that kept the
    // initial count of 2 would go on to a removed entry.
    EXPECT_EQ(InvokeWith(1), (std::vector<std::string>{"U1"}));
}
}
