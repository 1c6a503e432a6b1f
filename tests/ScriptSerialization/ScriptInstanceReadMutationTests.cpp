#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "ScriptInstanceReadFuzzInput.h"
#include "TestSupport/ConsoleCapture.h"

using namespace scenescripts;

namespace
{
// Reads the bytes into a fresh Keeper and gives it back for inspection.
Keeper* ReadKeeper(const std::vector<uint8_t>& bytes)
{
    MonoScriptCache& cache = KeeperScriptCache();
    MemoryBlockReader stream(bytes.data(), bytes.size());
    StreamReadTransfer reader(stream, kTransferNoOptions, kMemDefault);
    Keeper* keeper = NewKeeper();
    TransferScriptInstance(reader, keeper, cache.GetScriptClass(), &cache);
    return keeper;
}

// Where the "scores" count lies in the seed: number, title (4 + 8), home, tint.
constexpr size_t kScoresCountAt = 4 + 12 + 12 + 4;
}

TEST(ScriptInstanceReadMutation, CorruptCountsGiveEmptyArraysAndNoHugeAllocation)
{
    ConsoleCapture quiet;
    const std::vector<uint8_t> seed = MakeScriptInstanceReadFuzzSeed();
    int32_t stored = 0;
    std::memcpy(&stored, &seed[kScoresCountAt], sizeof(stored));
    ASSERT_EQ(stored, 2);
    for (int32_t count : { -1, 0x7fffffff, 0x40000000 })
    {
        std::vector<uint8_t> bad = seed;
        std::memcpy(&bad[kScoresCountAt], &count, sizeof(count));
        Keeper* keeper = ReadKeeper(bad);
        ASSERT_NE(keeper->scores, nullptr) << count;
        EXPECT_EQ(keeper->scores->get_Count(), 0) << count;
    }
}

// The fuzz target's body over the seed, its every prefix and seeded random mutations: byte flips,
// overwritten words and cut tails. Run under a sanitizer build to catch what does not crash here.
TEST(ScriptInstanceReadMutation, SurvivesTruncatedAndMutatedInputs)
{
    ConsoleCapture quiet;
    const std::vector<uint8_t> seed = MakeScriptInstanceReadFuzzSeed();
    RunScriptInstanceReadFuzzInput(seed.data(), seed.size());
    for (size_t length = 0; length < seed.size(); ++length)
        RunScriptInstanceReadFuzzInput(seed.data(), length);
    std::mt19937 random(20261217);
    for (int round = 0; round < 5000; ++round)
    {
        std::vector<uint8_t> input = seed;
        const int mutations = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < mutations; ++i)
        {
            const size_t at = random() % input.size();
            if (random() % 2 == 0)
                input[at] ^= static_cast<uint8_t>(1u << (random() % 8));
            else
            {
                const uint32_t value = static_cast<uint32_t>(random());
                std::memcpy(input.data() + at, &value, std::min(sizeof(value), input.size() - at));
            }
        }
        if (random() % 8 == 0)
            input.resize(random() % input.size());
        RunScriptInstanceReadFuzzInput(input.data(), input.size());
    }
}
