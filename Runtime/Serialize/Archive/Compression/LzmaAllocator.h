#pragma once
#include <lzma/Types.h>

// The LZMA SDK's allocator: engine memory under the File label, 16-byte aligned. Requests that
// cannot be met (a corrupt stream may ask for a huge dictionary) return null, which the SDK reports
// as a memory error instead of the process stopping.
ISzAlloc* GetLzmaAllocator();
