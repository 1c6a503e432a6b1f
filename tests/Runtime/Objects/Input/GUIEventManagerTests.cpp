#include <gtest/gtest.h>

#include "Runtime/Objects/Input/GUIEventManager.h"

namespace
{
NativeEvent MakeEvent(int32_t type, int32_t displayIndex, int32_t keyCode = 0)
{
    NativeEvent event;
    event.type = type;
    event.displayIndex = displayIndex;
    event.keyCode = keyCode;
    event.commandName = "Copy";
    return event;
}

class GUIEventManagerTest : public ::testing::Test
{
protected:
    void TearDown() override { queue.ClearEvents(); }
    GUIEventManager& queue = GUIEventManager::Get();
};

TEST_F(GUIEventManagerTest, IgnoreAndContextClickEventsAreNeverQueued)
{
    queue.QueueEvent(MakeEvent(kNativeEventIgnore, 0));
    queue.QueueEvent(MakeEvent(kNativeEventContextClick, 0));
    EXPECT_EQ(queue.GetEventCount(), 0);
    queue.QueueEvent(MakeEvent(4, 0));
    EXPECT_EQ(queue.GetEventCount(), 1);
}

TEST_F(GUIEventManagerTest, CurrentEventOfADisplayIsItsNewest)
{
    queue.QueueEvent(MakeEvent(0, 0, 1));
    queue.QueueEvent(MakeEvent(0, 1, 2));
    queue.QueueEvent(MakeEvent(0, 0, 3));
    ASSERT_NE(queue.FindLastEventForDisplay(0), nullptr);
    EXPECT_EQ(queue.FindLastEventForDisplay(0)->keyCode, 3);
    EXPECT_EQ(queue.FindLastEventForDisplay(1)->keyCode, 2);
    EXPECT_EQ(queue.FindLastEventForDisplay(7), nullptr);
}

TEST_F(GUIEventManagerTest, RemovingHighestFirstKeepsTheOthersInOrder)
{
    for (int32_t code = 0; code < 5; ++code)
        queue.QueueEvent(MakeEvent(0, 0, code));
    queue.RemoveEvent(3);
    queue.RemoveEvent(1);
    queue.RemoveEvent(99);
    queue.RemoveEvent(-1);
    ASSERT_EQ(queue.GetEventCount(), 3);
    for (int32_t index = 0; index < 3; ++index)
        EXPECT_EQ(queue.GetEvent(index).keyCode, index * 2);
}

TEST_F(GUIEventManagerTest, QueuedEventsAreCopiesAndTheFrameEndClearsThem)
{
    NativeEvent event = MakeEvent(0, 0);
    queue.QueueEvent(event);
    event.commandName = "Paste";
    EXPECT_EQ(queue.GetEvent(0).commandName, "Copy");

    queue.ClearEvents();
    EXPECT_EQ(queue.GetEventCount(), 0);
    EXPECT_EQ(queue.FindLastEventForDisplay(0), nullptr);
}
}
