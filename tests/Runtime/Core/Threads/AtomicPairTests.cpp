#include <gtest/gtest.h>

#include <thread>

#include "Runtime/Core/Threads/AtomicPair.h"

// A writer publishes plain data by advancing the cell's counter with the 16-byte compare-and-swap;
// a reader that sees the counter through a single-word load may read the data. Under
// ThreadSanitizer this is the pattern of a job set's completion (the results, then the version),
// and it reports the data as raced unless the single-word loads synchronise with the cell.
TEST(AtomicPair, ACounterSeenThroughASingleWordLoadPublishesWhatWasWrittenBeforeIt)
{
    AtomicPair cell;
    int results[4] = {};
    std::thread writer([&] {
        for (int i = 0; i < 4; ++i)
            results[i] = i + 1;
        PointerAndCounter current = cell.LoadGuess();
        while (!cell.CompareExchange(current, {current.pointer, current.counter + 1})) {}
    });
    while (cell.LoadCounter() == 0)
        std::this_thread::yield();
    EXPECT_EQ(results[0] + results[1] + results[2] + results[3], 10);
    writer.join();
    EXPECT_EQ(cell.Load().counter, 1u);
}
