#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Network/Legacy/NetworkPlayer.h"
#include "Runtime/Network/Legacy/NetworkViewID.h"

// Hands view IDs out in batches: the server records which player owns each batch, a client keeps
// the batches it was given. Batch b covers the allocated IDs b * size to (b + 1) * size - 1.
class NetworkViewIDAllocator
{
public:
    NetworkViewIDAllocator() { Clear(50, 100, 0, kNoNetworkPlayer); }

    void Clear(uint32_t batchSize, int32_t minAvailable, NetworkPlayer serverPlayer, NetworkPlayer clientPlayer);
    // Server side: the new batch's number.
    uint32_t AddBatchOwner(NetworkPlayer owner);
    // Client side (and the server for its own IDs).
    void AddBatch(uint32_t batch);
    NetworkPlayer FindOwner(const NetworkViewID& viewID) const;
    // The next free view ID of this peer's batches; unassigned when none is left. A server hands
    // itself a new batch when its own run out. ID 0 of batch 0 is never handed out: it reads as
    // the unassigned ID.
    NetworkViewID AllocateViewID(bool asServer);
    // A client asks its server for another batch while its free IDs, with the batches already
    // asked for, are fewer than the minimum; each received batch answers one request.
    bool NeedsAnotherBatch() const;
    void NoteBatchRequested() { ++m_RequestedBatches; }
    int32_t GetRequestedBatches() const { return m_RequestedBatches; }

    uint32_t GetBatchSize() const { return m_BatchSize; }
    int32_t GetMinAvailable() const { return m_MinAvailable; }
    const std::vector<uint32_t>& GetOwnBatches() const { return m_OwnBatches; }
    const std::vector<std::pair<uint32_t, uint32_t>>& GetAvailableRanges() const { return m_AvailableRanges; }

private:
    uint32_t TakeFirstID();

    std::vector<NetworkPlayer> m_BatchOwners;
    std::vector<uint32_t> m_OwnBatches;
    std::vector<std::pair<uint32_t, uint32_t>> m_AvailableRanges;
    uint32_t m_BatchSize = 0;
    int32_t m_MinAvailable = 0;
    int32_t m_RequestedBatches = 0;
    NetworkPlayer m_ClientPlayer = kNoNetworkPlayer;
    NetworkPlayer m_ServerPlayer = 0;
};
