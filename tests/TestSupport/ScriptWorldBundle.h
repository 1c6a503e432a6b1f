#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Mono/UnhandledExceptionStop.h"
#include "Runtime/Objects/Shell/ShellCallbacks.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "tests/TestSupport/DataBuilderCommand.h"

// For test programs that start the whole player in their process on a bundle of their own: the
// demo bundle's descriptions, a bundle written with the data builder's program once per set of
// descriptions (in the shared bundle folder, moved into place whole, so a process finds it complete or
// not at all), and the headless start-up. QUORL_DATABUILDER and QUORL_TEST_SOURCE_DIR name the
// program and the source tree.
namespace scriptworld
{
namespace fs = std::filesystem;

// File name under Data and its description.
using BundleFiles = std::vector<std::pair<std::string, std::string>>;

// The descriptions name their content files (shader texts) relative to this folder.
inline fs::path DemoBundleFolder() { return fs::path(QUORL_TEST_SOURCE_DIR) / "Tools" / "DemoBundle"; }

inline std::string ReadDemoDescription(const std::string& name)
{
    std::ifstream input(DemoBundleFolder() / (name + ".json"));
    std::stringstream text;
    text << input.rdbuf();
    return text.str();
}

// The demo's managers with the assembly list replaced (a JSON array text), the given level0, and
// the demo's other files.
inline BundleFiles DemoBundleWith(const std::string& assemblyNames, const std::string& level0)
{
    std::string managers = ReadDemoDescription("globalgamemanagers");
    const size_t list = managers.find('[', managers.find("\"m_AssemblyNames\""));
    managers.replace(list, managers.find(']', list) + 1 - list, assemblyNames);
    BundleFiles files = {{"globalgamemanagers", managers}, {"level0", level0}};
    for (const char* name : {"globalgamemanagers.assets", "sharedassets0.assets", "quorl default resources"})
        files.emplace_back(name, ReadDemoDescription(name));
    return files;
}

inline void BuildBundleFile(const std::string& json, const fs::path& output)
{
    const fs::path description = output.string() + ".json";
    std::ofstream(description) << json;
    const std::string command = DataBuilderCommand(QUORL_DATABUILDER, description.string(), output.string());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    fs::remove(description);
}

// Where test programs keep the bundles and content files they share: a folder of the build that
// the test run empties before its first test and removes after its last (QUORL_SHARED_TEST_BUNDLES),
// or beside the data builder for a program built without it. The data builder may read from it.
inline fs::path SharedBundleFolder()
{
    const fs::path folder = SharedTestBundlesFolder(QUORL_DATABUILDER);
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}

// A content file that a shared bundle names by its path (a test's own shader text): beside the
// bundles, named after a hash of the text, and moved into place whole, so test processes running
// at once never read it half-written nor find another text under its name.
inline std::string WriteSharedContentFile(const std::string& name, const std::string& text)
{
    const fs::path file = SharedBundleFolder() / (std::to_string(std::hash<std::string> {}(text)) + "-" + name);
    if (fs::exists(file))
        return file.string();
    const fs::path staging = file.string() + ".staging-" + std::to_string(::getpid());
    std::ofstream out(staging, std::ios::binary);
    out << text;
    out.close();
    std::error_code ignored;
    // A file written short (a full disk) never takes the place every later run reads.
    if (out)
        fs::rename(staging, file, ignored);
    else
        ADD_FAILURE() << "could not write " << staging;
    fs::remove(staging, ignored);
    return file.string();
}

inline fs::path WriteBundle(const std::string& prefix, const BundleFiles& files)
{
    std::string key = std::to_string(fs::last_write_time(QUORL_DATABUILDER).time_since_epoch().count());
    for (const auto& [name, json] : files)
        key += name + json;
    const fs::path bundle = SharedBundleFolder() / (prefix + "-" + std::to_string(std::hash<std::string> {}(key)));
    if (fs::exists(bundle / "Data" / "level0"))
        return bundle;
    const fs::path staging = bundle.string() + ".staging-" + std::to_string(::getpid());
    fs::create_directories(staging / "Data" / "Managed");
    for (const auto& [name, json] : files)
        BuildBundleFile(json, staging / "Data" / name);
    std::error_code ignored;
    // A bundle with a file that failed to build never takes the place every later run reads.
    if (!::testing::Test::HasFatalFailure())
        fs::rename(staging, bundle, ignored);   // another process may have moved its copy first
    fs::remove_all(staging, ignored);
    return bundle;
}

// The injected clock of the in-process player (install InjectedClock with
// SetMonotonicClockSource), and frames stepped on it without waiting.
constexpr double kInjectedClockStartSeconds = 1000.0;
inline double& InjectedClockSeconds()
{
    static double now = kInjectedClockStartSeconds;
    return now;
}
inline double InjectedClock() { return InjectedClockSeconds(); }
inline void StepPlayerFrames(int count, double seconds)
{
    for (int i = 0; i < count; ++i)
    {
        InjectedClockSeconds() += seconds;
        ShellPlayerLoop(false);
    }
}

// Starts the player headless in this process on the bundle, on OpenGL ES 3 unless another
// rendering API is given, and loads its first scene; the script images and the clock are the
// caller's to install first.
// A player in a test program that quits has shut the engine down under the tests still to run:
// the program ends with a failure instead of the shell's quiet exit 0, which would pass the run
// with its remaining tests, and any failed before, unseen.
inline void FailOnPlayerQuit()
{
    std::fputs("The in-process player quit (Application.Quit, or the back key where it quits): the "
               "tests after this one cannot run.\n", stderr);
    std::_Exit(1);
}

inline void StartPlayerInProcess(const fs::path& bundle, const char* programName, void (*stopAction)(),
                                 int renderingApi = kShellRenderingAPIGLES3)
{
    ShellCallbacks callbacks {};
    callbacks.quitApplication = &FailOnPlayerQuit;
    InstallShellCallbacks(callbacks);
    const char* arguments[] = {programName};
    ShellInitRuntime(1, arguments);
    SetUnhandledExceptionStopAction(stopAction);
    ShellInitEngineNoGraphics(bundle.c_str());
    ShellSetSelectedRenderingAPI(renderingApi);
    ShellInitEngineGraphics();
    ShellStartFirstScene();
}

// Reports a landscape screen of the size to the in-process player, which has no view of its own
// to report it.
inline void ReportLandscapeScreen(int width, int height)
{
    constexpr int kLandscapeOrientation = 3;
    ShellUpdateScreenSize(width, height, kLandscapeOrientation);
    ShellSetRenderSize(width, height);
}

// Shuts the player started by StartPlayerInProcess down, as the player does before it exits: its
// objects are destroyed while the engine's allocator still takes their memory back.
inline void StopPlayerInProcess() { ShellShutdown(); }
}
