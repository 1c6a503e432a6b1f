#include "Runtime/Core/Allocator/LowLevelAllocator.h"

#include <cstdlib>

#include "Runtime/Core/Logging/LogAssert.h"

void* LowLevelAllocator::AllocateZeroed(size_t count, size_t size)
{
    size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total))
    {
        PostLogMessage("Overflow in memory allocator.", 0, __FILE__, __LINE__, kLogModeFatalError);
        return nullptr;
    }
    return std::calloc(1, total == 0 ? 1 : total);
}
