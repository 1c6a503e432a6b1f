#include <benchmark/benchmark.h>

#include <cstdarg>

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
    SetConsolePrintHook(nullptr);
}
BENCHMARK(BM_DebugLogOfAString);

static void BM_PostLogMessageOfTheSameText(benchmark::State& state)
{
    PrepareLog();
    for (auto _ : state)
        PostLogMessage(kMessage, 0, "artifacts/generated/common/runtime/QuorlEngineDebugBindings.gen", 42, 0x4400, 0);
    SetConsolePrintHook(nullptr);
}
BENCHMARK(BM_PostLogMessageOfTheSameText);

QUORL_BASELINE_RATIO(BM_DebugLogOfAString, BM_PostLogMessageOfTheSameText);
