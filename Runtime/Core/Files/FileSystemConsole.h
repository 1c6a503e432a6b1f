#pragma once
#include <cstdio>
#include <string>

// The file system's few console lines (printed, not logged).
inline void PrintFileSystemMessage(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}
