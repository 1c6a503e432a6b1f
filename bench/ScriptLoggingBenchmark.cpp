#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

#include "BaselineRatio.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/StackTrace.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "tests/TestSupport/EngineAreaInternalCalls.h"

// A script's Debug.Log of a string (the logger's filter and text conversion, the handler's
// composite formatting, the internal call's UTF-8 conversion and log-mode mapping) against the
// engine posting the same text itself. Both take the log's same path from there: no stack traces,
// console lines swallowed.
namespace
{
constexpr const char* kMessage = "Narrator: Update 3";

int SwallowConsoleLine(int /*level*/, const char* /*format*/, va_list /*args*/) { return 0; }

std::string s_Captured;

int CaptureConsoleLine(int /*level*/, const char* format, va_list args)
{
    char line[1024];
    std::vsnprintf(line, sizeof line, format, args);
    s_Captured += line;
    return 0;
}

// The console text one more log of the side makes, as one number: both sides must print the same,
// and something.
template<class Log>
uint64_t LoggedText(benchmark::State& state, Log log)
{
    s_Captured.clear();
    SetConsolePrintHook(&CaptureConsoleLine);
    log();
    SetConsolePrintHook(nullptr);
    if (s_Captured.find(kMessage) == std::string::npos)
        state.SkipWithError("the log printed no line of the message");
    return BaselineRatio::DigestOf(s_Captured.data(), s_Captured.size());
}

void PrepareLog()
{
    static const bool prepared = [] {
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        const char* arguments[] = { "" };
        AddEngineAreaInternalCalls();
        InitializeScriptingRuntime("Data/Managed", "Data/Managed", 1, arguments);
        return true;
    }();
    (void)prepared;
    SetStackTraceKindForAllLogTypes(kStackTraceNone);
    SetConsolePrintHook(&SwallowConsoleLine);
}
}

static void BM_DebugLogOfAString(benchmark::State& state)
{
    PrepareLog();
    VString* message = Vaxo::NewStringUtf8(kMessage);
    for (auto _ : state)
        QuorlEngine::Debug::Log(message);
    QUORL_CHECK_RESULT(state, LoggedText(state, [message] { QuorlEngine::Debug::Log(message); }));
}
BENCHMARK(BM_DebugLogOfAString);

static void BM_PostLogMessageOfTheSameText(benchmark::State& state)
{
    PrepareLog();
    const auto post = [] { PostLogMessage(kMessage, 0, "artifacts/generated/common/runtime/QuorlEngineDebugBindings.gen", 42, 0x4400, 0); };
    for (auto _ : state)
        post();
    QUORL_CHECK_RESULT(state, LoggedText(state, post));
}
BENCHMARK(BM_PostLogMessageOfTheSameText);

QUORL_BASELINE_RATIO(BM_DebugLogOfAString, BM_PostLogMessageOfTheSameText);
