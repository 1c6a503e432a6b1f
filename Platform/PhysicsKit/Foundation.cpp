/*
 * Keeps the process's single foundation and sends the kit's memory and diagnostics through its
 * callbacks. Bullet's aligned allocations are redirected to a block pool built on the same
 * allocator. CreateFoundation sets up the pool and the foundation before hooking Bullet, and
 * release unhooks Bullet before taking them down. The free functions below find the allocator and
 * error callback through g_Foundation.
 */
#include "Platform/PhysicsKit/Foundation.h"

#include <atomic>
#include <cstdint>

#include <LinearMath/btAlignedAllocator.h>

#include "Platform/PhysicsKit/KitBlockPool.h"
#include "Platform/PhysicsKit/KitMemory.h"
#include "Platform/PhysicsKit/PhysicsKitTypes.h"

namespace PhysicsKit
{
namespace
{
Foundation* g_Foundation = nullptr;
// Each flag is good for one failure: exchange reads and clears it in one step, so two racing
// creations cannot both consume it.
std::atomic<bool> g_FailNextFoundation{false};
std::atomic<bool> g_FailNextPhysics{false};

KitBlockPool* g_BulletBlocks = nullptr;

// Bullet asks for its memory here once a foundation exists.
void* BulletAlignedAllocate(size_t size, int alignment) { return g_BulletBlocks->Allocate(size, static_cast<size_t>(alignment)); }
void BulletAlignedFree(void* pointer) { g_BulletBlocks->Free(pointer); }
}

Foundation::Foundation(AllocatorCallback& allocator, ErrorCallback& errorCallback)
    : m_Allocator(allocator)
    , m_ErrorCallback(errorCallback)
{
}

Foundation* CreateFoundation(uint32_t version, AllocatorCallback& allocator, ErrorCallback& errorCallback)
{
    if (g_FailNextFoundation.exchange(false))
        return nullptr;
    if (version != kVersion)
    {
        // This goes straight to the caller's callback because ReportError stays silent while no
        // foundation exists.
        errorCallback.reportError(kErrorInvalidParameter, "Wrong version: physics kit version does not match", __FILE__, __LINE__);
        return nullptr;
    }
    if (g_Foundation != nullptr)
    {
        errorCallback.reportError(kErrorInvalidOperation, "Foundation object exists already. Only one instance per process can be created.", __FILE__, __LINE__);
        return nullptr;
    }
    void* memory = allocator.allocate(sizeof(Foundation), "Foundation", __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    void* poolMemory = allocator.allocate(sizeof(KitBlockPool), "PhysicsKit block pool", __FILE__, __LINE__);
    if (poolMemory == nullptr)
    {
        allocator.deallocate(memory);
        return nullptr;
    }
    g_BulletBlocks = new (poolMemory) KitBlockPool(allocator);
    g_Foundation = new (memory) Foundation(allocator, errorCallback);
    // Hooked last, since the two functions use g_BulletBlocks without a null test.
    btAlignedAllocSetCustomAligned(&BulletAlignedAllocate, &BulletAlignedFree);
    return g_Foundation;
}

void Foundation::release()
{
    // Null restores Bullet's own allocator. Blocks Bullet took from the pool must be freed before
    // this point, as the pool's chunks go away next.
    btAlignedAllocSetCustomAligned(nullptr, nullptr);
    // The reference is copied out because the allocator is still needed after the destructor has
    // ended this object.
    AllocatorCallback& allocator = m_Allocator;
    g_BulletBlocks->~KitBlockPool();
    allocator.deallocate(g_BulletBlocks);
    g_BulletBlocks = nullptr;
    g_Foundation = nullptr;
    this->~Foundation();
    allocator.deallocate(this);
}

Foundation* GetFoundation() { return g_Foundation; }

void ReportError(int32_t code, const char* message, const char* file, int line)
{
    Foundation* foundation = g_Foundation;
    // Codes are bit flags tested against the mask; the initial -1 has every bit set.
    if (foundation == nullptr || (foundation->m_ErrorMask & code) == 0)
        return;
    foundation->m_ErrorCallback.reportError(code, message, file, line);
}

void FailNextFoundationCreation() { g_FailNextFoundation = true; }
void FailNextPhysicsCreation() { g_FailNextPhysics = true; }
bool TakePhysicsCreationFailure() { return g_FailNextPhysics.exchange(false); }

void* KitAllocate(size_t size, const char* typeName)
{
    return g_Foundation ? g_Foundation->getAllocator().allocate(size, typeName, __FILE__, __LINE__) : nullptr;
}

void KitFree(void* pointer)
{
    // With no foundation there is no allocator to return the block to, so the call does nothing.
    if (pointer != nullptr && g_Foundation != nullptr)
        g_Foundation->getAllocator().deallocate(pointer);
}
}
