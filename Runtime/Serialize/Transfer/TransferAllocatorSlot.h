#pragma once

namespace kinemo::memory
{
class Allocator;
}

// The allocator a blob owner lends a transfer: records reached through offset pointers and blob
// arrays are allocated from it while the owner's blob is visited. Null outside blobs.
class TransferAllocatorSlot
{
public:
    void SetAllocator(kinemo::memory::Allocator* allocator) { m_Allocator = allocator; }
    kinemo::memory::Allocator* GetAllocator() const { return m_Allocator; }

private:
    kinemo::memory::Allocator* m_Allocator = nullptr;
};
