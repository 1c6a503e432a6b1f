/*
 * Routes FreeType's allocations through three callbacks to the engine's font memory label, and
 * ties a library's lifetime to its memory record. FreeType keeps a pointer to that record rather
 * than a copy, so the record sits in a heap block of its own that must outlive the library.
 */
#include "Runtime/Text/FreeTypeMemory.h"

#include FT_MODULE_H

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
constexpr size_t kFreeTypeAlignment = 16;

void* Allocate(FT_Memory, long size)
{
    return QUORL_MALLOC_ALIGNED(kMemFont, static_cast<size_t>(size), kFreeTypeAlignment);
}

void Free(FT_Memory, void* block)
{
    QUORL_FREE(kMemFont, block);
}

void* Reallocate(FT_Memory, long /*currentSize*/, long newSize, void* block)
{
    return QUORL_REALLOC_ALIGNED(kMemFont, block, static_cast<size_t>(newSize), kFreeTypeAlignment);
}
}

FT_MemoryRec_ MakeEngineFreeTypeMemory()
{
    FT_MemoryRec_ memory{};
    memory.user = nullptr;
    memory.alloc = &Allocate;
    memory.free = &Free;
    memory.realloc = &Reallocate;
    return memory;
}

int InitializeFreeTypeLibrary(FreeTypeLibrary& library, const FT_MemoryRec_& memory)
{
    auto* record = static_cast<FT_Memory>(QUORL_MALLOC(kMemFont, sizeof(FT_MemoryRec_)));
    if (record == nullptr)
    {
        ErrorString("FT_Init_FreeType: cannot allocate memory manager");
        return FT_Err_Out_Of_Memory;
    }
    *record = memory;
    const FT_Error error = FT_New_Library(record, &library.library);
    if (error != 0)
    {
        // The struct takes over the record only on success, so a failed start frees it here and
        // leaves the struct empty.
        QUORL_FREE(kMemFont, record);
        library = {};
        return error;
    }
    library.memory = record;
    FT_Add_Default_Modules(library.library);
    return 0;
}

int ShutdownFreeTypeLibrary(FreeTypeLibrary& library)
{
    if (library.library == nullptr)
        return 0;
    // The library goes first because destroying it still frees its blocks through the record.
    // Emptying the struct afterwards makes a second call do nothing.
    FT_Done_Library(library.library);
    QUORL_FREE(kMemFont, library.memory);
    library = {};
    return 0;
}
