#include "Platform/App/ProcessExit.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kChecksLeaks = true;
#else
constexpr bool kChecksLeaks = false;
#endif

// Kept apart from the C library's list, which a normal exit runs: an ending that skips it runs
// these instead. Never destroyed, so that it still holds them while the statics go.
std::vector<void (*)()>& Handlers()
{
    static auto* handlers = new std::vector<void (*)()>();
    return *handlers;
}

std::atomic<int> s_FailureExitCode {0};
}

void RunAtProcessExit(void (*handler)())
{
    std::atexit(handler);
    Handlers().push_back(handler);
}

void SetFailureExitCode(int code) { s_FailureExitCode = code; }

void ExitAfterShutdown(int code)
{
    if (code == 0)
        code = s_FailureExitCode;
    if (kChecksLeaks)
        std::exit(code);
    std::vector<void (*)()>& handlers = Handlers();
    for (auto handler = handlers.rbegin(); handler != handlers.rend(); ++handler)
        (*handler)();
    std::fflush(nullptr);
    std::_Exit(code);
}
