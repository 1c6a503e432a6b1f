#pragma once
#include <string>
#include <vector>

// The process's command line, stored once at start-up and queried by switch name from any thread.
// Before InitCommandLine no switch is present and every value list is empty.

// Stores the arguments (element 0, the program path, takes part in the searches) and evaluates
// -batchmode, -nographics, -automated, -runNativeTests and -stackTraceLogType.
void InitCommandLine(int argc, const char* const* argv);

// Every argument as stored, the program path first.
const std::vector<std::string>& GetCommandLineArgs();

// True when some argument is "-" + name, ignoring ASCII letter case over the whole argument.
bool HasCommandLineArg(const char* name);
// The arguments after the first "-" + name, up to the next switch: an argument that begins with
// "-" and then neither a digit nor a "." (so "-5" is a value).
std::vector<std::string> GetCommandLineArgValues(const char* name);
// The first of those values, or "".
std::string GetCommandLineArgValue(const char* name);

// True when -stackTraceLogType named a kind: the person's choice, which the bundle's player
// settings do not replace.
bool CommandLineSetsStackTraceKinds();

bool IsBatchMode();
// A run without graphics (-nographics): rendering API 0, no rendering context, nothing drawn.
bool IsNoGraphics();
// False in batch mode and in automated runs.
bool IsInteractiveSession();
bool IsRunningNativeTests();
