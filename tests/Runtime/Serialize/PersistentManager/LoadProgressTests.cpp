#include <gtest/gtest.h>

#include "Runtime/Serialize/PersistentManager/LoadProgress.h"

// Advancing by a count leaves the progress exactly where as many single steps leave it: below,
// up to and past the total, from a start part of the way, with no total at all, and untouched
// (nothing reported) for a count of none.
TEST(LoadProgress, AdvancingByACountEqualsAsManySingleSteps)
{
    const struct
    {
        float done;
        float total;
        float scale;
        size_t count;
    } cases[] = {{0, 100, 1, 64}, {40, 100, 0.5f, 60}, {90, 100, 1, 64}, {100, 100, 1, 3}, {0, 0, 1, 5}, {0, 3, 0.25f, 0}};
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
