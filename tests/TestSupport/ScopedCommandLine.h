#pragma once
#include <string>
#include <vector>

#include "Runtime/Core/Startup/CommandLine.h"

// Gives the process exactly these arguments after the program's name for the length of a test
// (switches with their values: {"-debug-build", "0"}), then an empty command line again.
class ScopedArguments
{
public:
    explicit ScopedArguments(std::vector<std::string> arguments) : m_Arguments(std::move(arguments))
    {
        m_Arguments.insert(m_Arguments.begin(), "test");
        std::vector<const char*> argv;
        for (const std::string& argument : m_Arguments)
            argv.push_back(argument.c_str());
        InitCommandLine(static_cast<int>(argv.size()), argv.data());
    }
    ~ScopedArguments()
    {
        const char* argv[] = {"test"};
        InitCommandLine(1, argv);
    }
    ScopedArguments(const ScopedArguments&) = delete;
    ScopedArguments& operator=(const ScopedArguments&) = delete;

private:
    std::vector<std::string> m_Arguments;
};

// Gives the process the switches for the length of a test ("-" added to each), then an empty
// command line again.
class ScopedCommandLine : public ScopedArguments
{
public:
    explicit ScopedCommandLine(std::vector<std::string> switches) : ScopedArguments(Dashed(std::move(switches))) {}

private:
    static std::vector<std::string> Dashed(std::vector<std::string> switches)
    {
        for (std::string& name : switches)
            name.insert(0, "-");
        return switches;
    }
};
