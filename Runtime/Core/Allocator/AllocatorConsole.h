#pragma once

// Prints allocator diagnostics straight to standard output and flushes. Used where the allocators
// must report without allocating (out of memory, heap probes).
void PrintAllocatorMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
