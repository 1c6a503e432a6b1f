/*
 * Answers the engine's questions about device and system by passing them to the platform layer,
 * with fallbacks where that has no answer. Nothing is cached here, so each forwarded call asks
 * again.
 */
#include "Runtime/Objects/Shell/ShellSystemInfo.h"

#include "Platform/Device/ApplicationFolders.h"
#include "Platform/Device/DeviceInfo.h"
#include "Runtime/Objects/Shell/SystemLanguage.h"

std::string ShellGetDeviceModel() { return GetDeviceModelIdentifier(); }
std::string ShellGetVendorIdentifier() { return GetVendorIdentifier(); }
std::string ShellGetSystemName() { return GetSystemName(); }
std::string ShellGetSystemVersion() { return GetSystemVersion(); }

std::string ShellGetOperatingSystemDescription() { return GetSystemName() + " " + GetSystemVersion(); }

std::string ShellGetProcessorType()
{
    const std::string type = GetDeviceInfo().GetProcessorType();
    return type.empty() ? std::string("UNKNOWN") : type;
}

int ShellGetProcessorFrequency() { return 0; }
int GetPhysicalMemoryMB() { return GetDeviceInfo().GetPhysicalMemoryMB(); }

int ShellGetSystemLanguage()
{
    const std::string language = GetPreferredLanguage();
    // "en-GB" becomes 10 through the language table, while an empty code skips the table and gives
    // 42.
    return language.empty() ? kSystemLanguageUnknown : LanguageCodeToSystemLanguage(language);
}

// Searching backwards from position 0 tests the prefix only: "iPhone12,1" matches, "iPad8,1" does
// not.
bool ShellIsIPhone() { return GetDeviceModelIdentifier().rfind("iPhone", 0) == 0; }

std::string ShellGetDocumentsPath() { return GetDocumentsFolder(); }
std::string ShellGetCachesPath() { return GetCachesFolder(); }

int ShellGetStartupValue() { return 1; }
bool ShellShouldRenderDisplay(int displayIndex) { return displayIndex == 0; }
