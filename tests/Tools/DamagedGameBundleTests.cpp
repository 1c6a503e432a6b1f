#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"

// The player on a copy of the game's bundle with one file damaged: each run names the file and
// what is wrong with it, never ends on a bare exception, and a game that cannot load its arena
// exits 1. The copy links every file but the damaged one to the built bundle, so it costs nothing.
namespace
{
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file)
{
    std::ifstream input(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

// The game's bundle as links in the folder; the data file `damaged` is the built one's bytes
// changed by `damage` (or left out when `damage` is empty).
void CopyBundleWithDamagedFile(const fs::path& folder, const std::string& damaged, const std::function<std::string(std::string)>& damage)
{
    const fs::path bundle = ToolsFolder() / "GameBundle";
    fs::create_directories(folder / "Data" / "Managed");
    fs::copy_file(bundle / "Info.txt", folder / "Info.txt");
    for (const auto& entry : fs::directory_iterator(bundle / "Data"))
    {
        if (!entry.is_regular_file())
            continue;
        const fs::path target = folder / "Data" / entry.path().filename();
        if (entry.path().filename() != damaged)
            fs::create_symlink(entry.path(), target);
        else if (damage)
            WriteBytes(target, damage(ReadBytes(entry.path())));
    }
}

std::string CutTo(std::string bytes, size_t length) { return bytes.substr(0, length); }

std::string Overwritten(std::string bytes, size_t from, size_t count)
{
    bytes.replace(from, count, std::string(count, '\xff'));
    return bytes;
}

struct DamageCase
{
    const char* what;
    const char* file;
    std::function<std::string(std::string)> damage;
    std::vector<const char*> lines;   // in this order
};

TEST(DamagedGameBundleTest, EachDamageIsNamedWithItsFileAndTheRunExitsOne)
{
    const DamageCase cases[] = {
        {"resources cut short", "resources.assets", [](std::string bytes) { return CutTo(bytes, 100000); },
         {"Failed to load 'resources.assets': the file is cut short", "The arena cannot be built"}},
        {"resources' metadata overwritten", "resources.assets", [](std::string bytes) { return Overwritten(bytes, 20000, 50000); },
         {"Failed to load 'resources.assets': the metadata is damaged", "The arena cannot be built"}},
        {"the arena removed", "level1", nullptr, {"Failed to load 'level1': the file is missing.", "Stopping: a scene of the bundle cannot be read"}},
        {"the arena cut short", "level1", [](std::string bytes) { return CutTo(bytes, 5000); },
         {"Failed to load 'level1': the file is cut short", "Stopping: a scene of the bundle cannot be read"}},
        {"the global managers' assets cut short", "globalgamemanagers.assets", [](std::string bytes) { return CutTo(bytes, 300); },
         {"Failed to load 'globalgamemanagers.assets': the file is cut short", "PreloadData is missing"}},
        {"the global managers' assets removed", "globalgamemanagers.assets", nullptr,
         {"PreloadData is missing. It should always be there. ('globalgamemanagers.assets' is missing)"}},
    };
    // Nothing here is drawn: Mesa's no-op driver still checks every call.
    ScopedEnvironmentVariable noDrawing("GALLIUM_NOOP", "1");
    for (const DamageCase& row : cases)
    {
        SCOPED_TRACE(row.what);
        TemporaryFolder bundle;
        CopyBundleWithDamagedFile(bundle.Path(), row.file, row.damage);
        const ProcessResult run = RunPlayerForItsOutput("--bundle '" + bundle.Path() + "' --frame-time 0.016666667 --frames 300");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        size_t at = 0;
        for (const char* line : row.lines)
        {
            at = run.output.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
        }
        EXPECT_EQ(run.output.find("NullReferenceException"), std::string::npos) << run.output;
        EXPECT_EQ(CountOccurrences(run.output, row.lines.front()), 1u) << run.output;
    }
}
}
