/*
 * Answers lookups of instance methods by name from a hash table, and searches the class when the
 * table has no fitting entry. Find builds a key from the class pointer and the hashed name, and
 * stores what LookUp returns for a new key. Startup and cleanup callbacks create and destroy the
 * table, so Find and Clear also work while it is null. The script class cache callbacks empty it,
 * because stored methods must not outlive the class data they came from.
 */
#include "Runtime/Mono/LazyMethodCache.h"

#include <cstring>
#include <string>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Hash/MurmurHash.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"

namespace
{
constexpr uint32_t kNameSeed = 0xd00dd00du;
constexpr uint32_t kKeySeed = 0x1a21cac4u;
constexpr size_t kInitialBucketCount = 32;

// Sixteen bytes: the class pointer, the name hash and zero padding, hashed as they stand.
struct MethodKey
{
    ManagedClassPtr klass = nullptr;
    uint32_t nameHash = 0;
    // Set explicitly, since MethodKeyHash reads all 16 bytes: 8 for the pointer, 4 for the name
    // hash and these 4. operator== ignores it, so a nonzero value here would give equal keys
    // different hashes.
    uint32_t padding = 0;

    bool operator==(const MethodKey& other) const { return klass == other.klass && nameHash == other.nameHash; }
};
static_assert(sizeof(MethodKey) == 16, "the key is hashed as 16 bytes");

struct MethodKeyHash
{
    size_t operator()(const MethodKey& key) const { return MurmurHash2(&key, sizeof(key), kKeySeed); }
};

struct CachedMethod
{
    ScriptMethodRef method;
    std::string name;
};

using MethodTable = google::dense_hash_map<MethodKey, CachedMethod, MethodKeyHash, std::equal_to<MethodKey>,
                                           LabelledAllocator<std::pair<const MethodKey, CachedMethod>, kMemLazyScriptCache>>;

MethodTable* s_Table = nullptr;

ScriptMethodRef LookUp(ManagedClassPtr klass, const char* name)
{
    return FindManagedMethod(klass, name, kAnyParameterCount, kMethodFilterInstanceOnly);
}

void ClearTable() { LazyMethodCache::Clear(); }

void CreateTable(void*)
{
    s_Table = QUORL_NEW(MethodTable, kMemLazyScriptCache, kInitialBucketCount);
    // Empty and erased keys: no class lives at address 0 or 1.
    s_Table->set_empty_key(MethodKey {});
    s_Table->set_deleted_key(MethodKey { reinterpret_cast<ManagedClassPtr>(1), 0, 0 });
    // The static makes the registration run once, even when the table is destroyed and created
    // again; ClearTable looks at s_Table afresh each time.
    static const bool registered = (RegisterScriptClassCacheCallbacks(&ClearTable, &ClearTable), true);
    (void)registered;
}

void DestroyTable(void*)
{
    QUORL_DELETE(s_Table, kMemLazyScriptCache);
    s_Table = nullptr;
}

const InitCleanupRegistration s_Registration(&CreateTable, &DestroyTable);
}

namespace LazyMethodCache
{
uint32_t HashName(const char* name)
{
    return MurmurHash2(name, std::strlen(name), kNameSeed);
}

ScriptMethodRef Find(ManagedClassPtr klass, const char* name)
{
    // A null class must not reach find: with a name hash of 0 its key would equal the empty key.
    // Past this point name must not be null either, as HashName runs strlen on it.
    if (s_Table == nullptr || klass == nullptr)
        return LookUp(klass, name);
    const MethodKey key { klass, HashName(name), 0 };
    auto found = s_Table->find(key);
    if (found != s_Table->end())
        return found->second.name == name ? found->second.method : LookUp(klass, name);
    const ScriptMethodRef method = LookUp(klass, name);
    s_Table->insert({key, CachedMethod {method, name}});
    return method;
}

void Clear()
{
    if (s_Table != nullptr)
        s_Table->clear();
}

size_t GetEntryCount() { return s_Table != nullptr ? s_Table->size() : 0; }
}
