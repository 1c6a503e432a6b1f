/*
 * Pins down how dynamic_array grows, when it owns its memory and what copying, moving and swapping
 * do to its buffer. Capacities are compared exactly, so a change of growth policy fails here even
 * if the contents stay right. Several tests feed the array from foreign memory or from its own
 * elements, where a reallocation could lose or overwrite the source.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/dynamic_array.h"

TEST(DynamicArray, PushBackAllocatesOneThenDoubles)
{
    dynamic_array<int> array(kMemDynamicArray);
    EXPECT_EQ(nullptr, array.data());
    EXPECT_EQ(0u, array.capacity());

    array.push_back(1);
    EXPECT_EQ(1u, array.capacity());
    // Pushes two to five: 1 doubles to 2, 2 to 4, the fourth push fits, and the fifth doubles 4 to
    // 8.
    size_t expectedCapacities[] = {2, 4, 4, 8};
    for (size_t i = 0; i < 4; ++i)
    {
        array.push_back(static_cast<int>(i + 2));
        EXPECT_EQ(expectedCapacities[i], array.capacity()) << "after push " << i + 2;
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i + 1, array[i]);
}

TEST(DynamicArray, PushBackOfOwnElementSurvivesGrowth)
{
    dynamic_array<std::string> names;
    names.push_back(std::string(40, 'a'));
    names.push_back(names[0]); // capacity 1 -> 2 moves the source
    EXPECT_EQ(std::string(40, 'a'), names[1]);
}

TEST(DynamicArray, ReserveOnForeignMemoryCopiesAndLeavesItAlone)
{
    int foreign[4] = {10, 20, 30, 40};
    {
        dynamic_array<int> array(kMemDynamicArray);
        // Only three of the four ints are handed over, so the capacity is 3 and the 40 behind them
        // stays out of the array's reach.
        array.assign_external(foreign, 3);
        EXPECT_FALSE(array.owns_data());
        EXPECT_EQ(3u, array.capacity());
        EXPECT_EQ(foreign, array.data());

        array.reserve(8);
        EXPECT_TRUE(array.owns_data());
        EXPECT_EQ(8u, array.capacity());
        EXPECT_NE(foreign, array.data());
        EXPECT_EQ(3u, array.size());
        EXPECT_EQ(30, array[2]);
        // Writes to the array's own copy, which is why foreign[0] must still be 10 below.
        array[0] = 99;
    }
    // The destructor freed only the copy; the foreign block is untouched.
    EXPECT_EQ(10, foreign[0]);
    EXPECT_EQ(40, foreign[3]);
}

TEST(DynamicArray, PushBackPastForeignCapacityTakesOwnership)
{
    const uint16_t image[2] = {7, 8};
    dynamic_array<uint16_t> array;
    // The cast only satisfies the parameter type. The image is const, so the push has to move to
    // an owned block before it writes.
    array.assign_external(const_cast<uint16_t*>(image), 2);
    array.push_back(9);
    EXPECT_TRUE(array.owns_data());
    EXPECT_EQ(4u, array.capacity());
    EXPECT_EQ(7, array[0]);
    EXPECT_EQ(9, array[2]);
}

TEST(DynamicArray, ResizeInitializedGrowthFollowsTheDoublingFlag)
{
    struct Case
    {
        size_t newSize;
        bool doubleOnGrowth;
        size_t expectedCapacity;
    } cases[] = {
        {10, true, 16},
        {10, false, 10},
        {16, true, 16},
        {17, true, 17}, // twice the capacity is not enough: exactly what is asked
        {6, true, 8},   // fits: no reallocation
    };
    // Each case starts with capacity 8 and three elements of 1. Growing to 10 with doubling gives
    // 16, without it 10. The kept element at index 2 and the last new one show that only the added
    // range gets 2.5.
    for (const Case& c : cases)
    {
        dynamic_array<float> array;
        array.reserve(8);
        array.resize_initialized(3, 1.0f);
        array.resize_initialized(c.newSize, 2.5f, c.doubleOnGrowth);
        EXPECT_EQ(c.expectedCapacity, array.capacity()) << c.newSize << " " << c.doubleOnGrowth;
        EXPECT_EQ(c.newSize, array.size());
        EXPECT_EQ(1.0f, array[2]);
        EXPECT_EQ(2.5f, array[c.newSize - 1]);
    }
}

TEST(DynamicArray, SwapExchangesLabelsWithMemory)
{
    dynamic_array<int> a(kMemTexture);
    dynamic_array<int> b(kMemGeometry);
    a.push_back(1);
    a.swap(b);
    EXPECT_EQ(kMemGeometry, a.get_memory_label());
    EXPECT_EQ(kMemTexture, b.get_memory_label());
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(1, b[0]);
}

TEST(DynamicArray, CopyMoveInsertErase)
{
    dynamic_array<int> a = {1, 2, 3};
    dynamic_array<int> copy = a;
    dynamic_array<int> moved = std::move(a);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(3u, moved.size());
    // The copy was made before the move and must have a buffer of its own, since the insert below
    // changes it.
    EXPECT_NE(copy.data(), moved.data());

    // The source range lies in the array being shifted: {1, 2, 3} put in at index 1 gives 1, then
    // 1 2 3, then 2 3.
    copy.insert(copy.begin() + 1, copy.begin(), copy.end()); // from itself
    dynamic_array<int> expected = {1, 1, 2, 3, 2, 3};
    ASSERT_EQ(expected.size(), copy.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], copy[i]);

    // The end is exclusive: the two leading ones go and 2, 3, 2, 3 remain.
    copy.erase(copy.begin(), copy.begin() + 2);
    EXPECT_EQ(4u, copy.size());
    EXPECT_EQ(2, copy.front());
    EXPECT_EQ(3, copy.back());
}
