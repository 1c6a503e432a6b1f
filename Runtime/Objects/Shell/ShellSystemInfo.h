#pragma once
#include <string>

// The device and system facts the engine asks the shell for.
#include "Runtime/Core/Threads/ProcessorCount.h"  // GetProcessorCount
std::string ShellGetDeviceModel();
std::string ShellGetVendorIdentifier();
std::string ShellGetSystemName();
std::string ShellGetSystemVersion();
std::string ShellGetOperatingSystemDescription(); // "<system name> <system version>"
std::string ShellGetProcessorType();              // "UNKNOWN" when the system names none
int ShellGetProcessorFrequency();                 // the platform does not tell: always 0
int GetPhysicalMemoryMB();                        // 0 while it cannot be read
int ShellGetSystemLanguage();                     // the engine's number for the user's language
bool ShellIsIPhone();
bool ShellIsGyroAvailable();
std::string ShellGetDocumentsPath();
std::string ShellGetCachesPath();

// The value the engine's initialisation passes to its start-up callbacks: always 1.
int ShellGetStartupValue();
// Cameras render for the main display only.
bool ShellShouldRenderDisplay(int displayIndex);
