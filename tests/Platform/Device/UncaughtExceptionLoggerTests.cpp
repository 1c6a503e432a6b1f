/*
 * Checks the text made for an uncaught exception and that it is logged before the process dies.
 */
#include "Platform/Device/UncaughtExceptionLogger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace
{
TEST(UncaughtExceptionLogger, TheTextNamesTheTypeTheReasonAndTheStack)
{
    const std::exception_ptr standard = std::make_exception_ptr(std::out_of_range("index 7"));
    EXPECT_EQ(FormatUncaughtException(standard, "frame 0\n"), "Uncaught exception: std::out_of_range: index 7\nframe 0\n");

    const std::exception_ptr other = std::make_exception_ptr(42);
    // An int carries no message, so the reason is empty but its separator stays.
    EXPECT_EQ(FormatUncaughtException(other, ""), "Uncaught exception: int: \n");
}

TEST(UncaughtExceptionLoggerDeathTest, AnUncaughtExceptionIsLoggedBeforeTheProcessEnds)
{
    // The statement runs in a child process, so the installed logger does not reach the other
    // tests. An exception leaving a thread's function ends in std::terminate.
    EXPECT_DEATH(
        {
            InstallUncaughtExceptionLogger();
            std::thread([] { throw std::runtime_error("disk full"); }).join();
        },
        "Uncaught exception: std::runtime_error: disk full");
}
} // namespace
