/*
 * Forwards the caller's variadic arguments to vfprintf, then flushes so the text appears
 * immediately.
 */
#include "Runtime/Core/Allocator/AllocatorConsole.h"

#include <cstdarg>
#include <cstdio>

void PrintAllocatorMessage(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stdout, format, arguments);
    va_end(arguments);
    std::fflush(stdout);
}
