#pragma once
// The result of linking materials together: linked bytes and one engine handle, shared by every
// material linked in the same call and by their work records on the worker.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace ProceduralKit
{
struct EngineHandle;
}

// Byte budget handed to the kit for a budget level.
uint64_t GetSubstanceMemoryBudget(int32_t level);

class SubstanceLinkedData
{
public:
    // Frees the engine handle when the last reference goes; installed by the substance system so
    // a release during a worker batch is deferred.
    using EngineHandleReleaser = void (*)(ProceduralKit::EngineHandle* handle);
    static void SetEngineHandleReleaser(EngineHandleReleaser releaser);

    // Owns a private copy of the bytes, or borrows the package's saved copy.
    static SubstanceLinkedData* CreateCopy(const uint8_t* bytes, size_t count);
    static SubstanceLinkedData* CreatePackageOwned(const uint8_t* bytes, size_t count);

    void AddRef() { m_References.fetch_add(1); }
    void Release();
    void AddUser() { m_Users.fetch_add(1); }
    void RemoveUser() { m_Users.fetch_sub(1); }
    int32_t GetReferenceCount() const { return m_References.load(); }
    int32_t GetUserCount() const { return m_Users.load(); }

    const uint8_t* GetBytes() const { return m_Bytes; }
    size_t GetByteCount() const { return m_Count; }
    bool IsPackageOwned() const { return m_PackageOwned; }
    ProceduralKit::EngineHandle* engineHandle = nullptr;
    int32_t budgetLevel = 0;
    int32_t secondBudgetLevel = 4;

private:
    SubstanceLinkedData() = default;
    ~SubstanceLinkedData();

    uint8_t* m_Bytes = nullptr;
    size_t m_Count = 0;
    std::atomic<int32_t> m_References{0};
    std::atomic<int32_t> m_Users{0};
    bool m_PackageOwned = false;
};
