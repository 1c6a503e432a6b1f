/*
 * Resolves and frees the proxies that stand for device objects in threaded mode. A declaration
 * proxy comes from one process-wide cache, counted by AddReference and ReleaseReference under a
 * mutex, and gets its real declaration on first resolve; a compute program cell is destroyed
 * together with its real program.
 */
#include "Runtime/GfxDevice/threaded/ThreadedProxies.h"

#include <mutex>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
std::mutex s_SharedCacheMutex;
ThreadedVertexDeclarationCache* s_SharedCache = nullptr;
int32_t s_SharedCacheReferences = 0;
}

VertexDeclaration* ResolveVertexDeclaration(VertexDeclaration* proxy, GfxDevice& realDevice)
{
    if (proxy == nullptr)
        return nullptr;
    ThreadedVertexDeclaration* declaration = static_cast<ThreadedVertexDeclaration*>(proxy);
    if (declaration->real == nullptr)
        declaration->real = realDevice.GetVertexDeclaration(declaration->layout);
    return declaration->real;
}

ThreadedVertexDeclarationCache& ThreadedVertexDeclarationCache::AddReference()
{
    std::lock_guard<std::mutex> lock(s_SharedCacheMutex);
    if (s_SharedCache == nullptr)
        s_SharedCache = QUORL_NEW(ThreadedVertexDeclarationCache, kMemGfxThread);
    ++s_SharedCacheReferences;
    return *s_SharedCache;
}

void ThreadedVertexDeclarationCache::ReleaseReference()
{
    std::lock_guard<std::mutex> lock(s_SharedCacheMutex);
    if (--s_SharedCacheReferences > 0)
        return;
    // Deleted while the mutex is held, so a concurrent AddReference waits, finds null and makes a
    // new cache instead of returning the dying one.
    QUORL_DELETE(s_SharedCache, kMemGfxThread);
    s_SharedCache = nullptr;
}

VertexDeclaration* ThreadedVertexDeclarationCache::CreateDeclaration(const VertexChannelLayout& layout)
{
    return QUORL_NEW(ThreadedVertexDeclaration, kMemGfxThread, layout);
}

void ThreadedVertexDeclarationCache::DestroyDeclaration(VertexDeclaration* declaration)
{
    QUORL_DELETE(static_cast<ThreadedVertexDeclaration*>(declaration), kMemGfxThread);
}

void DestroyComputeProgramCell(GfxDevice& realDevice, ComputeProgram* cell)
{
    ThreadedComputeProgram* program = static_cast<ThreadedComputeProgram*>(cell);
    // Real is null when no program was ever stored; then just the cell is freed.
    if (program->real != nullptr)
        realDevice.DestroyComputeProgram(program->real);
    QUORL_DELETE(program, kMemGfxThread);
}
