/*
 * Finds or creates the declaration of a channel layout, using a published map read without a lock
 * and a pending map guarded by the mutex.
 */
#include "Runtime/GfxDevice/VertexDeclarationCache.h"

VertexDeclaration* VertexDeclarationCache::GetVertexDeclaration(const VertexChannelLayout& layout)
{
    const auto published = m_Published.find(layout);
    if (published != m_Published.end())
        return published->second;
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Looked up again under the lock: another thread, or an earlier request since the last
    // publish, may already have created this layout.
    const auto pending = m_Pending.find(layout);
    if (pending != m_Pending.end())
        return pending->second;
    VertexDeclaration* declaration = CreateDeclaration(layout);
    m_Pending.emplace(layout, declaration);
    return declaration;
}

void VertexDeclarationCache::PublishPending()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A layout already published keeps its declaration.
    m_Published.merge(m_Pending);
    m_Pending.clear();
}

void VertexDeclarationCache::Clear()
{
    // Merging first lets the single loop below reach the pending declarations too.
    PublishPending();
    for (const auto& [layout, declaration] : m_Published)
        DestroyDeclaration(declaration);
    m_Published.clear();
}

size_t VertexDeclarationCache::GetPendingCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Pending.size();
}
