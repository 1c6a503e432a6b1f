#include <gtest/gtest.h>

#include "Runtime/Serialize/PersistentManager/LoadProgress.h"

// Advancing by a count leaves the progress exactly where as many single steps leave it: below,
// up to and past the total, from a start part of the way, with no total at all, and untouched
// (nothing reported) for a count of none; from a start or to a total that is no whole number, from
// past the total, and where single steps stop growing (a float's whole numbers end at 2^24).
TEST(LoadProgress, AdvancingByACountEqualsAsManySingleSteps)
{
    const struct
    {
        float done;
        float total;
        float scale;
        size_t count;
    } cases[] = {{0, 100, 1, 64}, {40, 100, 0.5f, 60}, {90, 100, 1, 64}, {100, 100, 1, 3}, {0, 0, 1, 5}, {0, 3, 0.25f, 0},
                 {0.5f, 100, 1, 10}, {-2.5f, 10, 1, 4}, {3, 5.5f, 1, 5}, {7, 5.5f, 1, 2},
                 {16777200, 16777300, 1, 16}, {16777200, 16777300, 1, 40}, {16777216, 16777300, 1, 3}};
    for (const auto& c : cases)
    {
        float steppedReport = -1;
        float countedReport = -1;
        LoadProgress stepped;
        stepped.done = c.done;
        stepped.total = c.total;
        stepped.scale = c.scale;
        stepped.progress = &steppedReport;
        LoadProgress counted = stepped;
        counted.progress = &countedReport;
        for (size_t i = 0; i < c.count; ++i)
            stepped.Advance();
        counted.Advance(c.count);
        EXPECT_EQ(counted.done, stepped.done) << c.done << " + " << c.count << " of " << c.total;
        EXPECT_EQ(countedReport, steppedReport) << c.done << " + " << c.count << " of " << c.total;
    }
}
