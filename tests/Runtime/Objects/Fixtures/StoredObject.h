#pragma once
// An object's stored fields as the real transfer backends write them, and reading them back
// plainly or through the stored type tree.
#include <cstdint>
#include <vector>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/StreamReadTransfer.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"

namespace storedobject
{
struct StoredObject
{
    TypeTree tree;
    std::vector<uint8_t> bytes;
};

// Writes with the stream writer whatever fields(visitor) transfers, and describes it with the
// type-tree builder inside a root of the given type.
template<class Fields>
StoredObject StoreFields(const char* type, Fields fields)
{
    StoredObject stored;
    TypeTreeBuilder builder(stored.tree, kTransferNoOptions);
    builder.BeginField("Base", type, nullptr, kNoTransferFlags);
    fields(builder);
    builder.EndField();
    dynamic_array<uint8_t> bytes;
    MemoryBlockWriter stream(bytes);
    StreamWriteTransfer writer(stream, kTransferNoOptions);
    fields(writer);
    stream.Complete();
    stored.bytes.assign(bytes.begin(), bytes.end());
    return stored;
}

inline StoredObject Store(Object& object, TransferOptions options = kTransferNoOptions)
{
    StoredObject stored;
    BuildTypeTree(object, stored.tree, options);
    dynamic_array<uint8_t> bytes;
    MemoryBlockWriter stream(bytes);
    StreamWriteTransfer writer(stream, options);
    object.VirtualTransfer(writer);
    stream.Complete();
    stored.bytes.assign(bytes.begin(), bytes.end());
    return stored;
}

// True when every byte was consumed without a failure.
inline bool ReadPlain(Object& object, const StoredObject& stored, TransferOptions options = kTransferNoOptions)
{
    MemoryBlockReader stream(stored.bytes.data(), stored.bytes.size());
    StreamReadTransfer reader(stream, options, kMemBaseObject);
    object.VirtualTransfer(reader);
    return !stream.HasFailed() && stream.GetPosition() == stored.bytes.size();
}

// True when the data was not found corrupt.
inline bool ReadChecked(Object& object, const StoredObject& stored, TransferOptions options = kTransferNoOptions)
{
    MemoryBlockReader stream(stored.bytes.data(), stored.bytes.size());
    TypeTreeCheckedReader reader(stream, options, kMemBaseObject);
    reader.SetStoredLayout(stored.tree, 0);
    object.VirtualTransfer(reader);
    return !stream.HasFailed();
}
}
