/*
 * Drives the one process-wide MonoManager through its list of assembly names and OnPostLoad, then
 * compares the images it holds with those OpenManagedAssembly returns. State is shared: the first
 * test expects the three names already loaded, so the reload test puts kLoadedNames back after
 * loading a different list. The last test calls the log's stack trace provider directly.
 */
#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Core/Logging/StackTrace.h"
#include "Runtime/Mono/ManagedExceptionLog.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Objects/ManagerTable.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
// Indices matter here: the empty middle entry keeps its place, so Game.dll stays at index 2.
const std::vector<EngineString> kLoadedNames = { "QuorlEngine.dll", "", "Game.dll" };

void Reload(std::vector<EngineString> names)
{
    MonoManager::Get().SetAssemblyNames(std::move(names));
    MonoManager::Get().OnPostLoad(0);
}
}

TEST(MonoManager, OpensItsAssembliesByNameAndKeepsEmptyEntriesNull)
{
    const MonoManager& manager = MonoManager::Get();
    EXPECT_EQ(&manager, GetManagerTable().Get(5));
    ASSERT_EQ(manager.GetAssemblyCount(), 3);
    EXPECT_EQ(manager.GetAssemblyImage(0), OpenManagedAssembly("QuorlEngine.dll"));
    EXPECT_EQ(manager.GetAssemblyImage(1), nullptr);
    EXPECT_EQ(manager.GetAssemblyImage(2), OpenManagedAssembly("Game.dll"));
    EXPECT_EQ(manager.GetAssemblyIndex(OpenManagedAssembly("Game.dll")), 2);
    EXPECT_EQ(manager.GetAssemblyIndex(GetCoreLibraryImage()), -1);
    EXPECT_EQ(manager.GetAssemblyIndex(nullptr), -1);
    EXPECT_EQ(GetStackTraceProvider(), &ManagedStackTraceForLog);
}

TEST(MonoManager, AReloadResizesAndRefreshesTheImages)
{
    ResetStopCount();
    // "Game" opens the same image as "Game.dll", while a name that cannot be opened still counts
    // as an entry, with a null image.
    Reload({ "Game", "Unknown.dll" });
    EXPECT_EQ(MonoManager::Get().GetAssemblyCount(), 2);
    EXPECT_EQ(MonoManager::Get().GetAssemblyImage(0), OpenManagedAssembly("Game.dll"));
    EXPECT_EQ(MonoManager::Get().GetAssemblyImage(1), nullptr);
    Reload(kLoadedNames);
    EXPECT_EQ(MonoManager::Get().GetAssemblyImage(0), OpenManagedAssembly("QuorlEngine.dll"));

    // The unhandled-exception handler stays subscribed once across reloads.
    ScriptingInvocation boom("Game.dll", "", "Player", "Boom");
    // Two reloads have run since the count was reset, so a handler subscribed again on each of
    // them would push it above 1.
    boom.logExceptions = false;
    boom.Invoke();
    EXPECT_EQ(StopCount(), 1);
}

TEST(MonoManager, ScriptStackTracesAreSkippedWhenTheModeSaysSo)
{
    // The starting text tells an output left alone from one overwritten with an empty string.
    std::string stripped = "kept";
    std::string full = "kept";
    std::string file = "Engine.cpp";
    int line = 7;
    ManagedStackTraceForLog("message", stripped, full, 0, file, &line, kLogModeDontExtractStacktrace, 0);
    EXPECT_EQ(full, "kept");
    ManagedStackTraceForLog("message", stripped, full, 0, file, &line, kLogModeLog, 0);
    EXPECT_EQ(full, "");   // the runtime keeps no managed frames: the script stack is empty
    EXPECT_EQ(stripped, "kept");
}
}

