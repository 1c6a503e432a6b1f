/*
 * Keeps linked bytes and their engine handle together under one reference count. Both factories
 * return a record with a count of zero, so the creator must call AddRef before Release, and the
 * last Release destroys it. The user count is separate and does not keep the record alive.
 */
#include "Runtime/Graphics/Substance/SubstanceLinkedData.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "Platform/ProceduralKit/Engine.h"

namespace
{
constexpr uint64_t kSubstanceBudget64MiB = 0x4000000;

void ReleaseEngineHandleAtOnce(ProceduralKit::EngineHandle* handle)
{
    ProceduralKit::substanceHandleRelease(handle);
}

SubstanceLinkedData::EngineHandleReleaser gEngineHandleReleaser = ReleaseEngineHandleAtOnce;
}

uint64_t GetSubstanceMemoryBudget(int32_t level)
{
    switch (level)
    {
    case 0: return kSubstanceBudget64MiB;
    case 1: return kSubstanceBudget64MiB * 2;
    case 2: return kSubstanceBudget64MiB * 4;
    case 3: return 0;
    default: return 1;
    }
}

void SubstanceLinkedData::SetEngineHandleReleaser(EngineHandleReleaser releaser)
{
    // Null restores the direct release, so the destructor has a function to call in either case.
    gEngineHandleReleaser = releaser ? releaser : ReleaseEngineHandleAtOnce;
}

// The size is rounded up because aligned_alloc wants a multiple of the alignment: 100 bytes
// reserve 128. Null means that memory ran out, with nothing left allocated.
SubstanceLinkedData* SubstanceLinkedData::CreateCopy(const uint8_t* bytes, size_t count)
{
    // 32-byte aligned: the engine reads the linked data in place.
    auto* copy = static_cast<uint8_t*>(std::aligned_alloc(32, (count + 31) / 32 * 32));
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, bytes, count);
    auto* linked = new (std::nothrow) SubstanceLinkedData();
    if (linked == nullptr)
    {
        std::free(copy);
        return nullptr;
    }
    linked->m_Bytes = copy;
    linked->m_Count = count;
    return linked;
}

SubstanceLinkedData* SubstanceLinkedData::CreatePackageOwned(const uint8_t* bytes, size_t count)
{
    auto* linked = new (std::nothrow) SubstanceLinkedData();
    if (linked == nullptr)
        return nullptr;
    linked->m_Bytes = const_cast<uint8_t*>(bytes);
    linked->m_Count = count;
    linked->m_PackageOwned = true;
    return linked;
}

void SubstanceLinkedData::Release()
{
    if (m_References.fetch_sub(1) == 1)
        delete this;
}

SubstanceLinkedData::~SubstanceLinkedData()
{
    if (engineHandle != nullptr)
        gEngineHandleReleaser(engineHandle);
    // Borrowed bytes belong to the package's saved copy, which must outlive this record.
    if (!m_PackageOwned)
        std::free(m_Bytes);
}
