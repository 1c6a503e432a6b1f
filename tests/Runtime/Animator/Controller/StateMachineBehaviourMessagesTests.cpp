/*
 * Checks how a state machine behaviour message finds its receivers. A message value selects a
 * method slot, a state and layer key selects a range, and the range selects positions in an index
 * list that refers to the behaviours. The two delivery tests build an audience around a
 * CountingSender and read from its counter how far delivery got before it stopped.
 */
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "Runtime/Animator/StateMachineBehaviourMessages.h"

namespace
{
// Counts how often delivery asks whether it may go on, and says no after a number of answers.
class CountingSender final : public kinemo::IStateMachineBehaviourSender
{
public:
    explicit CountingSender(int validAnswers) : m_ValidAnswers(validAnswers) {}
    // Counts before comparing, so the refused call is counted too: with one valid answer the calls
    // give true, then false, and asked ends at 2.
    bool IsValid() const override { return ++asked <= m_ValidAnswers; }
    bool HasBehaviours() const override { return true; }
    void SendStateMachineMessage(int32_t, uint32_t, int32_t) override {}

    // Mutable because IsValid is const and still has to count.
    mutable int asked = 0;

private:
    int m_ValidAnswers;
};

StateMachineBehaviourVectorDescription Description(std::initializer_list<std::pair<StateKey, StateRange>> ranges, std::initializer_list<uint32_t> indices)
{
    StateMachineBehaviourVectorDescription description;
    description.m_StateMachineBehaviourRanges.assign(ranges.begin(), ranges.end());
    for (uint32_t index : indices)
        description.m_StateMachineBehaviourIndices.push_back(index);
    return description;
}

TEST(StateMachineBehaviourMessages, EachMessageCallsItsOwnMethodSlot)
{
    // Single bits map to consecutive slots from 22, so 16, which is bit 4, gives 26. The value 3
    // joins two bits and 128 lies past the last one; both give -1.
    const std::pair<int32_t, int32_t> cases[] = { { 1, 22 }, { 2, 23 }, { 4, 24 }, { 8, 25 }, { 16, 26 }, { 32, 27 }, { 64, 28 }, { 3, -1 }, { 128, -1 } };
    for (const auto& [message, slot] : cases)
        EXPECT_EQ(StateMachineBehaviourMessageSlot(message), slot) << message;
}

TEST(StateMachineBehaviourMessages, RangesAreFoundByTheirExactKeyOnly)
{
    const StateMachineBehaviourVectorDescription description =
        Description({ { { 5, 0 }, { 0, 1 } }, { { 5, 2 }, { 1, 1 } }, { { 9, 0 }, { 2, 1 } } }, { 0, 1, 2 });
    const StateRangeMap& ranges = description.m_StateMachineBehaviourRanges;
    struct Case
    {
        StateKey key;
        int32_t expectedStart;   // -1: none
    };
    // The misses cover a known state on another layer, a state between two stored ones, one below
    // them all and one above.
    const Case cases[] = { { { 5, 0 }, 0 }, { { 5, 2 }, 1 }, { { 9, 0 }, 2 }, { { 5, 1 }, -1 }, { { 7, 0 }, -1 }, { { 1, 0 }, -1 }, { { 10, 0 }, -1 } };
    for (const Case& test : cases)
    {
        const StateRange* range = ranges.Find(test.key);
        if (test.expectedStart < 0)
        {
            EXPECT_EQ(range, nullptr) << test.key.m_StateID << "/" << test.key.m_LayerIndex;
        }
        else
        {
            ASSERT_NE(range, nullptr) << test.key.m_StateID << "/" << test.key.m_LayerIndex;
            EXPECT_EQ(range->m_StartIndex, uint32_t(test.expectedStart));
        }
    }
}

TEST(StateMachineBehaviourMessages, ARangeReachingPastTheIndicesEndsWithThem)
{
    // The range claims ten positions from 1; only one more index is stored.
    const StateMachineBehaviourVectorDescription description = Description({ { { 5, 0 }, { 1, 10 } } }, { 0, 1 });
    dynamic_array<InstanceID> behaviours(kMemTempAlloc);
    behaviours.push_back(0);
    behaviours.push_back(0);
    // A hundred valid answers are far more than needed, so only the end of the index list can stop
    // delivery after one question.
    CountingSender sender(100);
    const StateMachineBehaviourAudience audience { description, behaviours, sender, nullptr, nullptr };
    AnimatorStateInfo info;
    info.fullPathHash = 5;
    EXPECT_FALSE(SendStateMessage(audience, info, 0, 1));
    EXPECT_EQ(sender.asked, 1);
}

TEST(StateMachineBehaviourMessages, AnInvalidSenderStopsTheRange)
{
    // The range fits its three indices exactly, which leaves the sender as the only reason to stop
    // early.
    const StateMachineBehaviourVectorDescription description = Description({ { { 5, 0 }, { 0, 3 } } }, { 0, 1, 2 });
    dynamic_array<InstanceID> behaviours(kMemTempAlloc);
    for (int i = 0; i < 3; ++i)
        behaviours.push_back(0);
    CountingSender sender(1);
    const StateMachineBehaviourAudience audience { description, behaviours, sender, nullptr, nullptr };
    EXPECT_FALSE(SendStateMachineMessage(audience, 5, 0, 32));
    EXPECT_EQ(sender.asked, 2);   // valid for the first position, then the delivery stops
}
}
