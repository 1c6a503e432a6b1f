#pragma once
#include <cstdint>
#include <atomic>
#include <mutex>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/Shaders/Glazework/ReadWriteSpinLock.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"

namespace Glazework
{
class SubProgram;

// Hashes the low 64-bit word of a keyword set.
struct KeywordSetHash
{
    size_t operator()(const ShaderKeywordSet& keywords) const
    {
        uint64_t h = keywords.words[0];
        h = h + (h << 12) + 0x7ED55D16u;
        h = h ^ (h >> 19) ^ 0xC761C23Cu;
        h = h + (h << 5) + 0x165667B1u;
        return size_t(h);
    }
};
// Requested keyword set -> chosen variant (null when there is none).
using VariantCache = google::dense_hash_map<ShaderKeywordSet, SubProgram*, KeywordSetHash>;
// The cache's empty key: a set no request can hold.
constexpr ShaderKeywordSet kVariantCacheEmptyKey { { ~uint64_t(0), 0 } };

// The GPU program of one stage of a pass: its compiled variants, one per keyword combination.
// Shared by reference count between the passes that use it. Variants the device rejects are
// excluded from later choices. Passes may be applied on several threads: the exclusion list and
// the variant arrays are guarded by the program's reader/writer spin lock; the choice cache is
// read without a lock, as a cache hit is the per-draw path, and a new choice publishes a new
// copy of the cache. Replaced copies are kept until the variants are removed (never while
// rendering is jobified) or the program goes, since a render thread may still read one.
class Program : public ThreadSharedObject
{
public:
    enum ChoiceStatus : int32_t
    {
        kChoiceOk = 0,
        kChoiceRejected = 2,  // the device rejected the chosen variant
    };

    // Room for recordCount variants; stage 1..5.
    Program(int32_t recordCount, int32_t stage);
    ~Program() override;
    // Frees the program with the Shader label when the last reference goes.
    void Release() override;

    // Takes the variant; a variant whose device program is unsupported is destroyed and its
    // keyword set excluded instead (except on the device of renderer kind 4).
    void AddSubProgram(SubProgram* variant);
    bool IsUsable() const { return m_HasReceivedVariants && !m_SubPrograms.empty(); }
    void UpdateShadowKeywordFlag();
    bool UsesShadowKeywords() const { return m_UsesShadowKeywords; }

    // The variant for the requested keywords, cached per set; found receives the chosen
    // variant's keywords (the request when there is none). A variant the device rejects gives
    // status kChoiceRejected, is returned uncached and excluded from later choices.
    SubProgram* GetSubProgram(const ShaderKeywordSet& keywords, ShaderKeywordSet& found, ChoiceStatus& status);
    // The best-scoring variant not excluded, or null.
    SubProgram* FindBestVariant(const ShaderKeywordSet& keywords);
    // The first variant with its device program made, or null.
    SubProgram* GetFirstVariantCreated();
    void MarkKeywordsUnsupported(const ShaderKeywordSet& keywords);
    // Whether some variant's keyword set is in the list.
    bool HasUnsupportedVariant(const dynamic_array<ShaderKeywordSet>& sets);
    // Destroys every variant whose keyword set is in the list and empties the cache.
    void RemoveVariants(const dynamic_array<ShaderKeywordSet>& sets);
    // Appends the excluded keyword sets to the list.
    void CopyUnsupportedSetsTo(dynamic_array<ShaderKeywordSet>& sets);

    int32_t GetGpuProgramID() const { return m_GpuProgramID; }
    void SetGpuProgramID(int32_t id) { m_GpuProgramID = id; }
    int32_t GetStage() const { return m_Stage; }
    size_t GetVariantCount() const { return m_SubPrograms.size(); }
    SubProgram* GetVariant(size_t index) const { return m_SubPrograms[index]; }

private:
    SubProgram* FindCached(const ShaderKeywordSet& keywords, bool& hit) const;
    // The choice on a cache miss.
    SubProgram* Choose(const ShaderKeywordSet& keywords, ShaderKeywordSet& found, ChoiceStatus& status);
    // Publishes a copy of the cache with the choice added; under the choice mutex.
    void PublishChoice(const ShaderKeywordSet& keywords, SubProgram* variant);
    void FreeRetiredCaches();
    bool IsExcluded(const ShaderKeywordSet& keywords) const;

    dynamic_array<SubProgram*> m_SubPrograms = dynamic_array<SubProgram*>(kMemDynamicArray);
    dynamic_array<ShaderKeywordSet> m_KeywordSets = dynamic_array<ShaderKeywordSet>(kMemDynamicArray);
    std::atomic<const VariantCache*> m_VariantCache;
    dynamic_array<const VariantCache*> m_RetiredCaches = dynamic_array<const VariantCache*>(kMemShader);
    dynamic_array<ShaderKeywordSet> m_UnsupportedKeywordSets = dynamic_array<ShaderKeywordSet>(kMemDynamicArray);
    // Guards the exclusion list and the variant arrays.
    ReadWriteSpinLock m_Lock;
    // Serialises the choice on a cache miss (the score walk, the device program creation and the
    // cache's publication).
    std::mutex m_ChoiceMutex;
    int32_t m_GpuProgramID = -1;
    int32_t m_Stage;
    bool m_HasReceivedVariants = false;
    bool m_UsesShadowKeywords = false;
};

// Whether the device treats every GPU program as usable (the device of renderer kind 4).
bool DeviceAcceptsEveryProgram();
}
