/*
 * Checks that the checked type tree reader withstands damaged input. The test compares no results
 * itself, so it passes by getting through each run, and the standard converters stay in the shared
 * registry from before the first run until after the last.
 */
#include <gtest/gtest.h>

#include <random>

#include "Runtime/Serialize/Fixtures/CheckedReaderFuzzInput.h"
#include "TestSupport/ConsoleCapture.h"

using namespace probes;

// The fuzz target's body over the seed, its every prefix and seeded random mutations: byte flips,
// overwritten counts and cut tails. Run under a sanitizer build to catch what does not crash here.
TEST(CheckedReaderMutation, SurvivesTruncatedAndMutatedInputs)
{
    ConsoleCapture quiet;
    GetScalarConverterRegistry().RegisterStandardConverters();
    std::vector<uint8_t> seed = MakeCheckedReaderFuzzSeed();
    RunCheckedReaderFuzzInput(seed.data(), seed.size());
    for (size_t length = 0; length < seed.size(); ++length)
    {
        std::vector<uint8_t> prefix(seed.begin(), seed.begin() + static_cast<ptrdiff_t>(length));
        RunCheckedReaderFuzzInput(prefix.data(), prefix.size());
    }
    std::mt19937 random(20261216);
    for (int round = 0; round < 20000; ++round)
    {
        std::vector<uint8_t> input = seed;
        int mutations = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < mutations; ++i)
        {
            size_t at = random() % input.size();
            switch (random() % 3)
            {
            case 0:
                input[at] ^= static_cast<uint8_t>(1u << (random() % 8));
                break;
            case 1:
                input[at] = static_cast<uint8_t>(random());
                break;
            default:
            {
                uint32_t value = static_cast<uint32_t>(random());
                // Near the end fewer than four bytes may remain, and only those are overwritten:
                // at position 98 of 100 the copy takes 2.
                size_t room = std::min(sizeof(value), input.size() - at);
                std::memcpy(input.data() + at, &value, room);
            }
            }
        }
        // About one input in eight is cut to a shorter length, possibly 0. This follows the
        // mutations because they take a position modulo the size, which must not be 0 there.
        if (random() % 8 == 0)
            input.resize(random() % input.size());
        RunCheckedReaderFuzzInput(input.data(), input.size());
    }
    GetScalarConverterRegistry().Clear();
}
