#include <gtest/gtest.h>

#include <random>

#include "ImageDecoderFuzzInput.h"
#include "TestSupport/ConsoleCapture.h"

// The fuzz target's body over its seeds, their cut tails and seeded byte flips. Run under a
// sanitizer build to catch what does not crash here.
TEST(ImageDecoderMutation, SurvivesCutAndFlippedInputs)
{
    ConsoleCapture quiet;
    std::mt19937 random(20261217);
    for (const std::vector<uint8_t>& seed : imagefuzz::MakeImageDecoderFuzzSeeds())
    {
        for (size_t length = 0; length < seed.size(); length += 7)
            imagefuzz::RunImageDecoderFuzzInput(seed.data(), length);
        for (int round = 0; round < 200; ++round)
        {
            std::vector<uint8_t> input = seed;
            const int flips = 1 + int(random() % 4);
            for (int i = 0; i < flips; ++i)
                input[1 + random() % (input.size() - 1)] = uint8_t(random());
            imagefuzz::RunImageDecoderFuzzInput(input.data(), input.size());
        }
    }
}
