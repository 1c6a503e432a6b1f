#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Audio/AudioCustomFilter.h"

// A script filter's block has the input's layout; the kit's output may have fewer or more
// channels. Each output frame gets the channels both have and silence in the rest, and nothing
// is written past the output.
TEST(AudioCustomFilterCopy, CopiesTheSharedChannelsOfEachFrameAndSilencesTheRest)
{
    struct Case
    {
        int inChannels;
        int outChannels;
        std::vector<float> expected;
    };
    constexpr unsigned int kFrames = 2;
    constexpr float kGuard = -7.0f;
    const std::vector<float> input = {1, 2, 3, 4, 5, 6};
    for (const Case& c : {Case {2, 2, {1, 2, 3, 4}}, Case {1, 2, {1, 0, 2, 0}}, Case {2, 1, {1, 3}}, Case {3, 2, {1, 2, 4, 5}}})
    {
        std::vector<float> output(kFrames * c.outChannels + 1, 9.0f);
        output.back() = kGuard;
        CopyFilteredFrames(input.data(), c.inChannels, output.data(), c.outChannels, kFrames);
        EXPECT_EQ(std::vector<float>(output.begin(), output.end() - 1), c.expected) << c.inChannels << " -> " << c.outChannels;
        EXPECT_EQ(output.back(), kGuard) << c.inChannels << " -> " << c.outChannels;
    }
}
