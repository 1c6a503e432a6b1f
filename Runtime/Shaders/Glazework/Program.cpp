/*
 * Holds the compiled variants of one shader stage and finds the one that best fits a set of
 * keywords. GetSubProgram first looks in a cache without locking; on a miss, Choose searches under
 * a mutex, creates the winner and publishes the result in a new copy of the cache. Replaced caches
 * are retired instead of deleted, since another thread may still be reading them. m_Lock guards
 * the variant arrays and the excluded sets, and is taken after the choice mutex where both are
 * needed.
 */
#include "Runtime/Shaders/Glazework/Program.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Shaders/Glazework/SubProgram.h"

namespace Glazework
{
namespace
{
// Enabled keywords the variant has count for it; keywords it needs that are not enabled count
// heavily against it.
int32_t ScoreVariant(const ShaderKeywordSet& variant, const ShaderKeywordSet& requested)
{
    int32_t matching = 0;
    int32_t missing = 0;
    for (int word = 0; word < 2; ++word)
    {
        matching += std::popcount(variant.words[word] & requested.words[word]);
        missing += std::popcount(variant.words[word] & ~requested.words[word]);
    }
    // With A and B requested, a variant with A and B scores 2, one with A scores 1, one with no
    // keywords 0, and one with A and C scores 1 - 16 = -15. The plain variant therefore beats one
    // that needs an absent keyword, unless that variant also matches more than 16.
    return matching - 16 * missing;
}

bool Contains(const dynamic_array<ShaderKeywordSet>& sets, const ShaderKeywordSet& keywords)
{
    return std::find(sets.begin(), sets.end(), keywords) != sets.end();
}

bool IsRejectedByDevice(const SubProgram& variant)
{
    const GpuProgram* program = variant.GetGpuProgram();
    // A missing program counts as rejected here, so this is meant for variants that EnsureCreated
    // has already handled.
    return (program == nullptr || !program->IsSupported()) && !DeviceAcceptsEveryProgram();
}

// The keyword bits of "SHADOWS_DEPTH", "SHADOWS_SCREEN" and "SHADOWS_CUBE".
constexpr uint64_t kShadowKeywordBits = (uint64_t(1) << 5) | (uint64_t(1) << 6) | (uint64_t(1) << 7);
}

bool DeviceAcceptsEveryProgram()
{
    return GetMainGfxDevice().GetRenderer() == kGfxRendererNone;
}

namespace
{
const VariantCache* NewEmptyCache()
{
    VariantCache* cache = QUORL_NEW(VariantCache, kMemShader);
    // The empty key is set before the map is published, as a dense hash map needs it before any
    // lookup or insert.
    cache->set_empty_key(kVariantCacheEmptyKey);
    return cache;
}
}

Program::Program(int32_t recordCount, int32_t stage) : m_VariantCache(NewEmptyCache()), m_Stage(stage)
{
    // The count only reserves space. The two arrays run in parallel: index i in one belongs to
    // index i in the other.
    m_SubPrograms.reserve(size_t(recordCount));
    m_KeywordSets.reserve(size_t(recordCount));
}

Program::~Program()
{
    for (SubProgram* variant : m_SubPrograms)
        QUORL_DELETE(variant, kMemShader);
    FreeRetiredCaches();
    // The current cache is not in the retired list, so it is freed separately. Caches only point
    // to variants; the array above owns them.
    QUORL_DELETE(m_VariantCache.load(), kMemShader);
}

void Program::FreeRetiredCaches()
{
    for (const VariantCache* cache : m_RetiredCaches)
        QUORL_DELETE(cache, kMemShader);
    m_RetiredCaches.clear();
}

void Program::Release()
{
    // The object may be gone after this call, so the caller must not use it again.
    if (DropReference())
        QUORL_DELETE(this, kMemShader);
}

void Program::AddSubProgram(SubProgram* variant)
{
    m_HasReceivedVariants = true;
    const GpuProgram* program = variant->GetGpuProgram();
    // A variant without a GPU program is kept, because its creation can wait until it is chosen;
    // only one known to be unsupported is turned away.
    if (program == nullptr || program->IsSupported() || DeviceAcceptsEveryProgram())
    {
        WriteLockScope lock(m_Lock);
        m_SubPrograms.push_back(variant);
        m_KeywordSets.push_back(variant->GetKeywords());
        return;
    }
    // Ownership passed to this method, so a refused variant is deleted here, after its keywords
    // have been recorded. The caller's pointer is then invalid.
    MarkKeywordsUnsupported(variant->GetKeywords());
    QUORL_DELETE(variant, kMemShader);
}

void Program::UpdateShadowKeywordFlag()
{
    // A stored result: it must be refreshed when variants change, as SetProgram does after taking
    // a program.
    m_UsesShadowKeywords = std::any_of(m_KeywordSets.begin(), m_KeywordSets.end(), [](const ShaderKeywordSet& keywords) {
        return (keywords.words[0] & kShadowKeywordBits) != 0;
    });
}

SubProgram* Program::FindCached(const ShaderKeywordSet& keywords, bool& hit) const
{
    // The acquire load pairs with the release store in PublishChoice, so a reader that sees the
    // new pointer also sees the finished map.
    const VariantCache& cache = *m_VariantCache.load(std::memory_order_acquire);
    const auto it = cache.find(keywords);
    // Null can be a cached answer, so the hit flag is what tells it from an absent entry.
    hit = it != cache.end();
    return hit ? it->second : nullptr;
}

void Program::PublishChoice(const ShaderKeywordSet& keywords, SubProgram* variant)
{
    const VariantCache* current = m_VariantCache.load(std::memory_order_relaxed);
    // A published map is never modified, which is what lets readers go without a lock. The price
    // is a full copy for each newly seen keyword set. Callers hold the choice mutex, so two copies
    // can't overwrite each other's entry.
    VariantCache* next = QUORL_NEW(VariantCache, kMemShader, *current);
    (*next)[keywords] = variant;
    m_VariantCache.store(next, std::memory_order_release);
    m_RetiredCaches.push_back(current);
}

SubProgram* Program::GetSubProgram(const ShaderKeywordSet& keywords, ShaderKeywordSet& found, ChoiceStatus& status)
{
    status = kChoiceOk;
    bool hit = false;
    SubProgram* cached = FindCached(keywords, hit);
    if (!hit)
        return Choose(keywords, found, status);
    // The found set is the variant's own, which may differ from the request; with no variant it
    // repeats the request.
    found = cached != nullptr ? cached->GetKeywords() : keywords;
    return cached;
}

SubProgram* Program::Choose(const ShaderKeywordSet& keywords, ShaderKeywordSet& found, ChoiceStatus& status)
{
    found = keywords;
    if (m_GpuProgramID == -1 && m_SubPrograms.empty())
        return nullptr;
    std::lock_guard<std::mutex> choice(m_ChoiceMutex);
    bool hit = false;
    // Another thread may have published this choice while this one waited for the mutex, so the
    // cache is checked again.
    SubProgram* variant = FindCached(keywords, hit);
    if (hit)
    {
        if (variant != nullptr)
            found = variant->GetKeywords();
        return variant;
    }
    variant = FindBestVariant(keywords);
    if (variant != nullptr)
    {
        found = variant->GetKeywords();
        variant->EnsureCreated();
        if (IsRejectedByDevice(*variant))
        {
            // The rejected choice is not cached, so the next call searches again and, with these
            // sets excluded, settles on another variant. The variant is still returned, and
            // callers must check the status before using it.
            MarkKeywordsUnsupported(keywords);
            MarkKeywordsUnsupported(found);
            status = kChoiceRejected;
            return variant;
        }
    }
    // Null is published too, which spares later draws a search that finds nothing.
    PublishChoice(keywords, variant);
    return variant;
}

SubProgram* Program::FindBestVariant(const ShaderKeywordSet& keywords)
{
    ReadLockScope lock(m_Lock);
    int32_t bestScore = std::numeric_limits<int32_t>::min();
    SubProgram* best = nullptr;
    for (size_t i = 0; i < m_SubPrograms.size(); ++i)
    {
        const int32_t score = ScoreVariant(m_KeywordSets[i], keywords);
        // The strict comparison gives ties to the earlier variant. The exclusion test is a linear
        // search, so it runs only for a score that would win.
        if (score > bestScore && !IsExcluded(m_KeywordSets[i]))
        {
            bestScore = score;
            best = m_SubPrograms[i];
        }
    }
    return best;
}

SubProgram* Program::GetFirstVariantCreated()
{
    // The mutex keeps RemoveVariants from deleting the variant during creation. Neither keywords
    // nor device support are checked here.
    std::lock_guard<std::mutex> choice(m_ChoiceMutex);
    if (m_SubPrograms.empty())
        return nullptr;
    m_SubPrograms[0]->EnsureCreated();
    return m_SubPrograms[0];
}

bool Program::IsExcluded(const ShaderKeywordSet& keywords) const
{
    // Sets must match exactly: excluding A leaves a variant with A and B available. Callers hold
    // m_Lock.
    return Contains(m_UnsupportedKeywordSets, keywords);
}

void Program::MarkKeywordsUnsupported(const ShaderKeywordSet& keywords)
{
    WriteLockScope lock(m_Lock);
    if (!IsExcluded(keywords))
        m_UnsupportedKeywordSets.push_back(keywords);
}

bool Program::HasUnsupportedVariant(const dynamic_array<ShaderKeywordSet>& sets)
{
    ReadLockScope lock(m_Lock);
    return std::any_of(m_KeywordSets.begin(), m_KeywordSets.end(),
                       [&](const ShaderKeywordSet& keywords) { return Contains(sets, keywords); });
}

void Program::RemoveVariants(const dynamic_array<ShaderKeywordSet>& sets)
{
    std::lock_guard<std::mutex> choice(m_ChoiceMutex);
    WriteLockScope lock(m_Lock);
    // The cache may point to variants deleted below, so an empty one replaces it first. Retired
    // caches are freed as well, so no other thread may be reading a cache or using a removed
    // variant during this call.
    m_RetiredCaches.push_back(m_VariantCache.load(std::memory_order_relaxed));
    m_VariantCache.store(NewEmptyCache(), std::memory_order_release);
    FreeRetiredCaches();
    for (size_t i = 0; i < m_KeywordSets.size();)
    {
        if (!Contains(sets, m_KeywordSets[i]))
        {
            ++i;
            continue;
        }
        QUORL_DELETE(m_SubPrograms[i], kMemShader);
        // The last entry fills the gap and i stays put so that it gets tested too: removing A from
        // A, B, C leaves C, B, with C checked next. This changes the order that decides ties.
        m_SubPrograms[i] = m_SubPrograms.back();
        m_KeywordSets[i] = m_KeywordSets.back();
        m_SubPrograms.pop_back();
        m_KeywordSets.pop_back();
    }
}

void Program::CopyUnsupportedSetsTo(dynamic_array<ShaderKeywordSet>& sets)
{
    ReadLockScope lock(m_Lock);
    // Sets are added to what the list already holds, without duplicates. m_Lock covers only this
    // program's list; the caller guards the one passed in.
    for (const ShaderKeywordSet& keywords : m_UnsupportedKeywordSets)
        if (!Contains(sets, keywords))
            sets.push_back(keywords);
}
}
