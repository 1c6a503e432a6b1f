/*
 * Starts one scripting runtime for the whole test program and lets tests observe it. The global
 * environment registers the images and internal calls, starts the runtime, swaps the
 * unhandled-exception action for a counter and loads a script manager. Stop counts and captured
 * log lines live in file-level variables, so they outlast a single test and are shared by every
 * LogCapture.
 */
#include "ScriptingTestWorld.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "Runtime/Mono/UnhandledExceptionStop.h"
#include "Runtime/Objects/Fixtures/TestClassTreeDefinitions.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "ScriptingTestScripts.h"
#include "TestSupport/EngineAreaInternalCalls.h"

namespace scriptingtests
{
namespace
{
int g_Stops = 0;
std::vector<std::pair<LogType, std::string>> g_Lines;

void RecordStop() { ++g_Stops; }

// Copies the message into a std::string, so the line stays readable after the logger's buffer is
// gone.
void RecordLine(const char* message, const char* /*stackTrace*/, LogType type, bool /*mainThread*/)
{
    g_Lines.emplace_back(type, message);
}

class ScriptingWorld : public ::testing::Environment
{
public:
    void SetUp() override
    {
        CurrentThread::InitMainThreadID();
        testtree::RegisterTestClassTree();
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        AddScriptImageRegistration(&RegisterGameScripts);
        // One empty program name, matching the argument count of 1 passed below.
        const char* arguments[] = { "" };
        AddEngineAreaInternalCalls();
        // On failure the assertion leaves SetUp at once, so no manager is made on a runtime that
        // did not start.
        ASSERT_TRUE(InitializeScriptingRuntime("Bundle/Data/Managed", "Bundle/Data/Managed", 1, arguments));
        SetUnhandledExceptionStopAction(&RecordStop);
        MonoManager* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, kInstanceIDNone, kMemManager, kCreateObjectDefault));
        // The empty name keeps its slot, which puts the game image at index 2 rather than 1. The
        // names are set before OnPostLoad is called by hand.
        manager->SetAssemblyNames({ "QuorlEngine.dll", "", kGameImage });
        manager->OnPostLoad(0);
    }
};

// The initializer runs before main, so the environment is known before the tests start. GoogleTest
// owns the object and deletes it; the variable exists only to make the call happen.
const auto* const s_World = ::testing::AddGlobalTestEnvironment(new ScriptingWorld);
}

int StopCount() { return g_Stops; }
void ResetStopCount() { g_Stops = 0; }

LogCapture::LogCapture()
{
    // The list is shared, so a second capture opened inside another would wipe the lines of the
    // outer one.
    g_Lines.clear();
    GlobalCallbacks::Get().logMessage.Register(&RecordLine);
}

LogCapture::~LogCapture() { GlobalCallbacks::Get().logMessage.Unregister(&RecordLine); }

int LogCapture::Count(LogType type) const
{
    int count = 0;
    for (const auto& line : g_Lines)
        count += line.first == type ? 1 : 0;
    return count;
}

bool LogCapture::Contains(const std::string& text) const
{
    for (const auto& line : g_Lines)
        if (line.second.find(text) != std::string::npos)
            return true;
    return false;
}

// Returns the shared list itself, so the next LogCapture empties what this reference shows.
const std::vector<std::pair<LogType, std::string>>& LogCapture::Lines() const { return g_Lines; }

ManagedClassPtr GameClass(const char* nameSpace, const char* name) { return GetManagedClassFromImage(OpenManagedAssembly(kGameImage), nameSpace, name); }
ManagedClassPtr EngineClass(const char* name) { return GetManagedClassFromImage(OpenManagedAssembly(kQuorlEngineImage), "QuorlEngine", name); }
}
