#pragma once
#include <cstdio>
#include <string>
#include <sys/wait.h>

// What a program run by a test printed and how it ended.
struct ProcessResult
{
    int exitCode = -1;
    std::string output;
};

// Runs the shell command (fixed by the tests, no user input) with its standard error joined to
// its output.
inline ProcessResult RunCommand(const std::string& shellCommand)
{
    const std::string command = shellCommand + " 2>&1";
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        result.output.append(buffer, read);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
