#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>

#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"

// An asset's constant blob: a root record in the asset's own arena, stored after its size. The
// stored size is reserved before the blob is read, so that the whole blob lands in one block.
//
// A size the rest of the stream could not have produced (a blob takes at most this many bytes of
// memory per stream byte: math values widen from 12 to 16 bytes and every array adds a link and
// alignment) comes from damaged data and is not reserved.
constexpr size_t kBlobMemoryPerStreamByte = 8;

template<class TransferVisitor>
bool IsPlausibleBlobSize(const TransferVisitor& transfer, uint32_t storedSize, size_t rootSize)
{
    if constexpr (requires { transfer.GetBytesLeft(); })
    {
        const size_t bytesLeft = transfer.GetBytesLeft();
        return bytesLeft >= std::numeric_limits<size_t>::max() / kBlobMemoryPerStreamByte ||
               storedSize <= bytesLeft * kBlobMemoryPerStreamByte + rootSize;
    }
    else
        return true;
}

// Transfers the blob rooted at root with every record the readers create taken from the arena.
// A reader or the writer first gives a missing root a default record from the arena; without
// memory for it the stored fields are still stepped over. The type-tree builder describes a
// default root.
template<class Root, class TransferVisitor>
void TransferBlobRoot(TransferVisitor& transfer, kinemo::memory::ChainedAllocator& arena, Root*& root, uint32_t storedSize, const char* name)
{
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
        return;
    else
    {
        kinemo::memory::Allocator* lent = transfer.GetAllocator();
        transfer.SetAllocator(&arena);
        if (root == nullptr && !kTransferBuildsTypeTree<TransferVisitor>)
        {
            if (IsPlausibleBlobSize(transfer, storedSize, sizeof(Root)))
                arena.Reserve(storedSize);
            root = arena.Construct<Root>();
        }
        if (root != nullptr)
            transfer.Transfer(*root, name);
        else
        {
            Root standIn;
            transfer.Transfer(standIn, name);
        }
        transfer.SetAllocator(lent);
    }
}
