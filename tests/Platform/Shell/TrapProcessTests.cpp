/*
 * Runs TrapProcess in a child process and expects a signal to end it.
 */
#include "Platform/Shell/TrapProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace
{
TEST(TrapProcessDeathTest, EndsTheProcessWithASignal)
{
    EXPECT_EXIT(TrapProcess(), [](int status) { return WIFSIGNALED(status); }, "");
}
} // namespace
