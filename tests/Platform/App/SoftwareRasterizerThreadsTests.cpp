#include <gtest/gtest.h>

#include "Platform/App/SoftwareRasterizerThreads.h"

namespace
{
struct ThreadsCase
{
    int width, height, processors, threads;
};

// One thread per 64-pixel tile a screen has, up to one per processor; a screen of one tile (or
// a degenerate one) draws on the calling thread.
TEST(SoftwareRasterizerThreads, AreTheScreensTilesUpToTheProcessors)
{
    const ThreadsCase cases[] = {
        {16, 16, 15, 0},   {64, 64, 15, 0},   {65, 64, 15, 2},   {128, 128, 15, 4}, {960, 640, 15, 15},
        {960, 640, 4, 4},  {200, 1, 15, 4},   {0, 0, 15, 0},     {16384, 16384, 0, 1},
    };
    for (const ThreadsCase& c : cases)
        EXPECT_EQ(SoftwareRasterizerThreadsFor(c.width, c.height, c.processors), c.threads)
            << c.width << "x" << c.height << " on " << c.processors << " processors";
}
}
