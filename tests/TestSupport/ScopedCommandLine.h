#pragma once
#include <string>
#include <vector>

#include "Runtime/Core/Startup/CommandLine.h"

// Gives the process the switches for the length of a test ("-" added to each), then an empty
// command line again.
class ScopedCommandLine
{
public:
    explicit ScopedCommandLine(std::vector<std::string> switches)
    {
        m_Arguments.push_back("test");
        for (const std::string& name : switches)
            m_Arguments.push_back("-" + name);
        std::vector<const char*> argv;
        for (const std::string& argument : m_Arguments)
            argv.push_back(argument.c_str());
        InitCommandLine(static_cast<int>(argv.size()), argv.data());
    }
    ~ScopedCommandLine()
    {
        const char* argv[] = {"test"};
        InitCommandLine(1, argv);
    }

private:
    std::vector<std::string> m_Arguments;
};
