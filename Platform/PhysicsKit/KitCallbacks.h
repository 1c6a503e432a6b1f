#pragma once
#include <cstddef>
#include <cstdint>

// What the kit's user gives it: where its memory comes from and where its diagnostics go. Both may
// be called from any thread, workers included.
namespace PhysicsKit
{
class AllocatorCallback
{
public:
    virtual ~AllocatorCallback() = default;
    // Memory aligned to 16 bytes, or null.
    virtual void* allocate(size_t size, const char* typeName, const char* file, int line) = 0;
    virtual void deallocate(void* pointer) = 0;
};

class ErrorCallback
{
public:
    virtual ~ErrorCallback() = default;
    virtual void reportError(int32_t code, const char* message, const char* file, int line) = 0;
};
}
