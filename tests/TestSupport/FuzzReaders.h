#pragma once
// The readers a fuzz input's first byte chooses among: stream, byte-swapping stream, and the
// stored-layout reader in either byte order against the class's current tree.
#include <cstddef>
#include <cstdint>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"

enum FuzzReader : uint8_t
{
    kFuzzStreamReader = 0,
    kFuzzSwappedStreamReader = 1,
    kFuzzCheckedReader = 2,
    kFuzzCheckedSwappedReader = 3,
    kFuzzReaderCount = 4,
};

// Reads the object from data[1..size) with the reader data[0] picks; size is at least 1.
inline void ReadWithFuzzReader(Object& object, const TypeTree& currentTree, const uint8_t* data, size_t size)
{
    const FuzzReader reader = FuzzReader(data[0] % kFuzzReaderCount);
    MemoryBlockReader stream(data + 1, size - 1, "FuzzInput");
    if (reader == kFuzzStreamReader)
    {
        StreamReadTransfer transfer(stream, kTransferNoOptions, kMemBaseObject);
        object.VirtualTransfer(transfer);
    }
    else if (reader == kFuzzSwappedStreamReader)
    {
        SwappedStreamReadTransfer transfer(stream, kTransferNoOptions, kMemBaseObject);
        object.VirtualTransfer(transfer);
    }
    else
    {
        TypeTreeCheckedReader transfer(stream, reader == kFuzzCheckedSwappedReader ? kTransferSwapEndianess : kTransferNoOptions, kMemBaseObject);
        transfer.SetStoredLayout(currentTree, 0);
        object.VirtualTransfer(transfer);
    }
}
