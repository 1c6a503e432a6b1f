#pragma once
#include <cstddef>

#include "Runtime/Core/Allocator/MemoryLabel.h"

class AllocationRouter;

// Writes the out-of-memory report (request, call site, per-allocator overview) into buffer,
// cut to capacity; answers the text length written.
size_t FormatOutOfMemoryReport(const AllocationRouter& router, char* buffer, size_t capacity, size_t size, size_t alignment,
                               MemoryLabel label, int line, const char* file);

// Reports on the process-wide router.
void ReportOutOfMemory(size_t size, size_t alignment, MemoryLabel label, int line, const char* file);
