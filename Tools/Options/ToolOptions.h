#pragma once
#include <optional>
#include <string>
#include <vector>

// The command-line shape every Quorl tool shares: an option's value after it ("--frames 300") or
// after an equals sign ("--frames=300"), --help (-h) and --version, and a refusal of an unknown
// option that names the nearest known one.
namespace ToolOptions
{
struct Argument
{
    std::string name;
    std::optional<std::string> value; // the part after "=", when the argument had one
};

// "--frames=300" is {"--frames", "300"}; any other argument is its name alone.
Argument Split(const char* argument);

// The known name a few edits from the given one (a typing slip), or "" when none is that near.
std::string Nearest(const std::string& given, const std::vector<std::string>& known);

// "unknown option (did you mean --frames?)", or without the question when nothing is near.
std::string UnknownOptionReason(const std::string& given, const std::vector<std::string>& known);

// "TOOL VERSION (COMMIT)" on standard output, the one form of every tool's --version.
void PrintVersion(const char* tool);

// For a tool whose only options are --help and --version: answers them (the usage and help on
// standard output, exit status 0) or refuses any other double-dash option (its name, the nearest
// option and the usage on standard error, exit status 2); nothing when the run goes on.
std::optional<int> AnswerHelpAndVersion(int argc, char** argv, const char* tool, const char* usage, const char* help);
}
