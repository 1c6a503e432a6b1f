/*
 * Runs the kit's file callbacks on a real ten-byte file and compares the smoothing weight with the
 * exact power formula. The fixture writes the file before a test and removes it afterwards, so the
 * expected sizes and bytes follow from its digits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Runtime/Audio/AudioFileCallbacks.h"
#include "Runtime/Audio/SmoothingWeight.h"

namespace
{
class AudioFileCallbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time from sharing a file.
        m_Path = (std::filesystem::temp_directory_path() / ("quorl-audio-file-" + std::to_string(::getpid()) + ".bin")).string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test opens it.
        std::ofstream(m_Path, std::ios::binary) << "0123456789";
    }
    void TearDown() override { std::remove(m_Path.c_str()); }

    std::string m_Path;
};
}

TEST_F(AudioFileCallbackTest, OpensReadsSeeksAndCloses)
{
    unsigned int size = 0;
    void* handle = nullptr;
    ASSERT_EQ(AudioFileOpen(m_Path.c_str(), 0, &size, &handle, nullptr), AudioKit::OK);
    EXPECT_EQ(size, 10u);
    char buffer[16] = {};
    unsigned int read = 0;
    EXPECT_EQ(AudioFileRead(handle, buffer, 4, &read, nullptr), AudioKit::OK);
    EXPECT_EQ(std::string(buffer, read), "0123");
    EXPECT_EQ(AudioFileSeek(handle, 8, nullptr), AudioKit::OK);
    // From offset 8 two of the ten bytes are left, so a request for 4 reports end of file yet
    // still delivers "89" and a count of 2.
    EXPECT_EQ(AudioFileRead(handle, buffer, 4, &read, nullptr), AudioKit::ERR_FILE_EOF) << "a short read";
    EXPECT_EQ(std::string(buffer, read), "89");
    EXPECT_EQ(AudioFileClose(handle, nullptr), AudioKit::OK);
}

TEST_F(AudioFileCallbackTest, MissingFilesAndNullHandlesAreRefused)
{
    unsigned int size = 0;
    void* handle = nullptr;
    EXPECT_EQ(AudioFileOpen((m_Path + ".missing").c_str(), 0, &size, &handle, nullptr), AudioKit::ERR_FILE_NOT_FOUND);
    EXPECT_EQ(handle, nullptr);
    char buffer[4];
    unsigned int read = 0;
    EXPECT_EQ(AudioFileRead(nullptr, buffer, 4, &read, nullptr), AudioKit::ERR_INTERNAL);
    EXPECT_EQ(AudioFileSeek(nullptr, 0, nullptr), AudioKit::ERR_INTERNAL);
}

// The quadratic for 2^f is off by up to about 0.45 % near f = 0.5, so the weight is within 5e-3 of
// the exact one, not closer.
TEST(SmoothingWeight, FollowsTheExactWeightWithinTheApproximationsAccuracy)
{
    const float as[] = {0.0f, 0.01f, 0.1f, 0.3f, 0.5f, 0.75f, 0.9f, 0.99f};
    const float ns[] = {0.5f, 1.0f, 2.0f, 3.0f, 10.0f, 60.0f, 1000.0f};
    for (float a : as)
        for (float n : ns)
        {
            // For a = 0.75 and n = 2 this is 1 - 0.25^0.5 = 0.5.
            const double exact = 1.0 - std::pow(1.0 - a, 1.0 / n);
            EXPECT_NEAR(SmoothingWeight(a, n), exact, 5e-3) << "a " << a << " n " << n;
        }
    // A count of zero or less gives the full weight of exactly 1, whereas the formula would divide
    // by zero at n = 0.
    for (float n : {0.0f, -1.0f})
        EXPECT_EQ(SmoothingWeight(0.5f, n), 1.0f);
}
