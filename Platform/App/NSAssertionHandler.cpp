/*
 * Routes assertion failures to one atomic handler that is never null, because null is swapped for
 * the aborting default.
 */
#include "Platform/App/NSAssertionHandler.h"

#include <atomic>
#include <cstdlib>

#include "Runtime/Core/Logging/ConsolePrint.h"

namespace
{
void AbortOnAssertionFailure(const char* file, int line, const char* description)
{
    PrintConsoleAssert("*** Assertion failure in %s:%d: %s\n", file, line, description);
    std::abort();
}

std::atomic<AssertionFailureHandler> s_Handler{&AbortOnAssertionFailure};
}

AssertionFailureHandler SetAssertionFailureHandler(AssertionFailureHandler handler)
{
    AssertionFailureHandler previous = s_Handler.exchange(handler != nullptr ? handler : &AbortOnAssertionFailure);
    // The default is reported as null, so passing the answer back in restores the earlier state.
    return previous == &AbortOnAssertionFailure ? nullptr : previous;
}

void HandleAssertionFailure(const char* file, int line, const char* description)
{
    s_Handler.load()(file, line, description);
}
