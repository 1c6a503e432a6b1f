/*
 * Splits the allocated ID space into equal batches and hands out IDs from the front of the ranges
 * this peer holds. The server's owner table is indexed by batch number, while a client lists only
 * its own batches, and FindOwner tells the two apart by whether that list is empty. Clear must set
 * the batch size before batches are added, as ranges are computed from it.
 */
#include "Runtime/Network/Legacy/NetworkViewIDAllocator.h"

#include <algorithm>

void NetworkViewIDAllocator::Clear(uint32_t batchSize, int32_t minAvailable, NetworkPlayer serverPlayer, NetworkPlayer clientPlayer)
{
    m_BatchSize = batchSize;
    m_MinAvailable = minAvailable;
    m_ServerPlayer = serverPlayer;
    m_ClientPlayer = clientPlayer;
    m_BatchOwners.clear();
    m_OwnBatches.clear();
    m_AvailableRanges.clear();
    m_RequestedBatches = 0;
}

uint32_t NetworkViewIDAllocator::AddBatchOwner(NetworkPlayer owner)
{
    m_BatchOwners.push_back(owner);
    return uint32_t(m_BatchOwners.size() - 1);
}

void NetworkViewIDAllocator::AddBatch(uint32_t batch)
{
    // The guard keeps a batch that answers no request from driving the count below zero.
    if (m_RequestedBatches > 0)
        --m_RequestedBatches;
    m_OwnBatches.push_back(batch);
    m_AvailableRanges.emplace_back(batch * m_BatchSize, m_BatchSize);
}

NetworkPlayer NetworkViewIDAllocator::FindOwner(const NetworkViewID& viewID) const
{
    if (viewID.m_Type == NetworkViewID::kSceneID)
        return m_ServerPlayer;
    // With batches of 50, ID 120 belongs to batch 2; a batch size of 0 must not reach the
    // division.
    const uint32_t batch = m_BatchSize == 0 ? 0 : viewID.m_ID / m_BatchSize;
    if (m_OwnBatches.empty())
        return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : kNoNetworkPlayer;
    // A client cannot tell other clients' batches apart, so whatever is not its own is put down to
    // the server.
    const bool own = std::find(m_OwnBatches.begin(), m_OwnBatches.end(), batch) != m_OwnBatches.end();
    return own ? m_ClientPlayer : m_ServerPlayer;
}

NetworkViewID NetworkViewIDAllocator::AllocateViewID(bool asServer)
{
    // Bypasses AddBatch on purpose of the lookup: an entry in m_OwnBatches would turn FindOwner
    // away from the owner table.
    if (m_AvailableRanges.empty() && asServer && m_BatchSize != 0)
        m_AvailableRanges.emplace_back(AddBatchOwner(m_ServerPlayer) * m_BatchSize, m_BatchSize);
    if (!m_AvailableRanges.empty() && m_AvailableRanges.front().first == 0)
        TakeFirstID();
    if (m_AvailableRanges.empty())
        return NetworkViewID::GetUnassigned();
    return NetworkViewID {0, TakeFirstID(), NetworkViewID::kAllocatedID};
}

uint32_t NetworkViewIDAllocator::TakeFirstID()
{
    // Needs at least one range. The range {50, 50} yields 50 and becomes {51, 49}; the ID is
    // copied out first because erasing the range ends the references.
    auto& [first, count] = m_AvailableRanges.front();
    const uint32_t id = first;
    ++first;
    if (--count == 0)
        m_AvailableRanges.erase(m_AvailableRanges.begin());
    return id;
}

bool NetworkViewIDAllocator::NeedsAnotherBatch() const
{
    // Summed in 64 bits so that the product cannot wrap. With batches of 50 and a minimum of 100,
    // one pending batch and 30 free IDs make 80, so another is needed.
    int64_t free = int64_t(m_RequestedBatches) * m_BatchSize;
    for (const auto& range : m_AvailableRanges)
        free += range.second;
    return m_BatchSize != 0 && free < m_MinAvailable;
}
