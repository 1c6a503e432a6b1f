/*
 * Applies the engine's command-line overrides to a device whose memory is pinned at 3 GB and
 * checks the megabytes it then reports. Each table row starts from a fresh device source, sets its
 * own command line, runs the overrides with the console captured and counts the matching warnings.
 * A value that is missing, zero, negative, too large or followed by other characters leaves 3072
 * MB in place and gives one warning.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Device/DeviceInfo.h"
#include "Runtime/Player/Startup/EngineSwitchOverrides.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/ScopedCommandLine.h"

namespace
{
constexpr uint64_t kMachineMemory = 3ull * 1024 * 1024 * 1024;

// The device facts of a 3 GB machine; the machine's own again after the test.
class EngineSwitchOverridesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DeviceFactSource source = MachineDeviceFactSource();
        // Just the memory fact is replaced. 3 GB is 3 * 1024 = 3072 MB, the figure expected
        // wherever the switch is absent or malformed.
        source.physicalMemoryBytes = [] { return kMachineMemory; };
        GetDeviceInfo().ReplaceSource(std::move(source));
    }
    void TearDown() override { GetDeviceInfo().ReplaceSource(MachineDeviceFactSource()); }
};

TEST_F(EngineSwitchOverridesTest, TheMemorySwitchIsTheDevicesMemoryAndAMalformedOneIsWarnedAbout)
{
    const struct
    {
        std::vector<std::string> arguments;
        int megabytes;
        bool warned;
        const char* quoted = "";
    } cases[] = {
        { { "-system-memory-mb", "128" }, 128, false },
        { { "-SYSTEM-MEMORY-MB", "512", "-debug-build", "1" }, 512, false },
        { {}, 3072, false },
        { { "-system-memory-mb" }, 3072, true },
        { { "-system-memory-mb", "0" }, 3072, true },
        { { "-system-memory-mb", "12x" }, 3072, true },
        { { "-system-memory-mb", "99999999999" }, 3072, true },
        { { "-system-memory-mb", "-5" }, 3072, true, "not '-5'" },
    };
    for (const auto& c : cases)
    {
        // Run again for each row, or the 512 MB set by the second row would still be there when
        // the third expects 3072.
        SetUp();
        const ScopedArguments arguments(c.arguments);
        int warnings = 0;
        {
            // The inner block ends the capture before the expectations below can print.
            ConsoleCapture console;
            ApplyEngineSwitchOverrides();
            for (const std::string& text : console.Texts())
                warnings += text.find("-system-memory-mb needs a whole number of megabytes") != std::string::npos &&
                            text.find(c.quoted) != std::string::npos;
        }
        EXPECT_EQ(GetDeviceInfo().GetPhysicalMemoryMB(), c.megabytes) << c.arguments.size();
        EXPECT_EQ(warnings, c.warned ? 1 : 0) << c.megabytes;
    }
}
}
