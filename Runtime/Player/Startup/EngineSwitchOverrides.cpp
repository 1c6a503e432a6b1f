/*
 * Applies the command line switches that override device or build facts. The memory switch swaps
 * the device facts source for a copy of the machine's with one function replaced, so other facts
 * still come from the machine. The debug switch is only checked for form here, since its reader is
 * elsewhere.
 */
#include "Runtime/Player/Startup/EngineSwitchOverrides.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "Platform/Device/DeviceInfo.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"

namespace
{
constexpr uint64_t kBytesPerMB = 1024 * 1024;

// A whole number of megabytes from 1 that an int holds; 0 otherwise.
int ParseMegabytes(const std::string& text)
{
    char* end = nullptr;
    // strtol reports overflow only through errno and leaves it alone on success, so an old error
    // must be cleared first.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The end pointer must reach the end of the text: "512" passes, while "512MB" stops at 'M' and
    // gives 0.
    const bool whole = !text.empty() && end == text.c_str() + text.size() && errno == 0;
    return whole && value >= 1 && value <= std::numeric_limits<int>::max() ? static_cast<int>(value) : 0;
}

void ApplySystemMemorySwitch()
{
    if (!HasCommandLineArg("system-memory-mb"))
        return;
    const std::string text = GetCommandLineArgValue("system-memory-mb");
    const int megabytes = ParseMegabytes(text);
    if (megabytes == 0)
    {
        WarningString("-system-memory-mb needs a whole number of megabytes from 1, not '" + text + "'; the machine's memory is answered");
        return;
    }
    DeviceFactSource source = MachineDeviceFactSource();
    // Widened before multiplying: 4096 MB is 4294967296 bytes, one more than 32 bits hold.
    source.physicalMemoryBytes = [megabytes] { return static_cast<uint64_t>(megabytes) * kBytesPerMB; };
    GetDeviceInfo().ReplaceSource(std::move(source));
}

void CheckDebugBuildSwitch()
{
    if (!HasCommandLineArg("debug-build"))
        return;
    const std::string text = GetCommandLineArgValue("debug-build");
    if (text != "0" && text != "1")
        WarningString("-debug-build takes 0 or 1, not '" + text + "'; the build settings' flag holds");
}
}

void ApplyEngineSwitchOverrides()
{
    ApplySystemMemorySwitch();
    CheckDebugBuildSwitch();
}
