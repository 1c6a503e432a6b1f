/*
 * Helpers that carry one object or record through serialization in memory, so a test can compare
 * the value before and after. BuildTree or BuildRecordTree describes the layout, WriteNative or
 * WriteRecord yields the bytes, and the read functions fill a target from them. The tree also
 * drives ReencodeBigEndian and the checked reads, so it must describe the same layout as the
 * bytes, options included. No state is kept between calls.
 */
#pragma once
// An object or a record through each transfer visitor, without any file: its type tree, its
// native bytes, the same bytes re-encoded big-endian by the tree, and reads back through the
// stream, swapped and checked readers. Records take the allocator their blob uses.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCursor.h"
#include "Tools/DataBuilder/StoredValueCodec.h"

namespace objectstreams
{
inline TypeTree BuildTree(Object& object, TransferOptions options = kTransferNoOptions)
{
    TypeTree tree;
    TypeTreeBuilder builder(tree, options);
    object.VirtualTransfer(builder);
    return tree;
}

inline dynamic_array<uint8_t> WriteNative(Object& object, TransferOptions options = kTransferNoOptions)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(object, bytes, options);
    return bytes;
}

// Decodes the bytes into a JSON value by the tree, then encodes that value with the big-endian
// flag set. The expectations are non-fatal: after a failed decode the encode still runs, and
// whatever it produced is returned.
inline std::vector<uint8_t> ReencodeBigEndian(const TypeTree& tree, const uint8_t* native, size_t size)
{
    // Lends its allocator to the decoded value, so it is declared first and outlives it.
    rapidjson::Document document;
    rapidjson::Value value;
    std::string error;
    EXPECT_TRUE(StoredValueCodec::Decode(TypeTreeCursor(&tree, 0), native, size, value, document.GetAllocator(), error)) << error;
    std::vector<uint8_t> big;
    EXPECT_TRUE(StoredValueCodec::Encode(TypeTreeCursor(&tree, 0), value, true, big, error)) << error;
    return big;
}

// The caller names Reader. No tree is consulted, so the bytes must already have the layout and
// byte order that reader expects.
template<class Reader>
bool ReadWith(Object& object, const uint8_t* bytes, size_t size, TransferOptions options = kTransferNoOptions)
{
    MemoryBlockReader stream(bytes, size);
    Reader reader(stream, options, kMemBaseObject);
    object.VirtualTransfer(reader);
    // Reports the stream's failure state only; comparing the values is left to the test.
    return !stream.HasFailed();
}

inline bool ReadChecked(Object& object, const TypeTree& tree, const uint8_t* bytes, size_t size, bool bigEndian = false)
{
    MemoryBlockReader stream(bytes, size);
    TypeTreeCheckedReader reader(stream, bigEndian ? kTransferSwapEndianess : kTransferNoOptions, kMemBaseObject);
    // The layout is set before the transfer that relies on it; 0 is the node where
    // ReencodeBigEndian starts its cursors too.
    reader.SetStoredLayout(tree, 0);
    object.VirtualTransfer(reader);
    return !stream.HasFailed();
}

// Records: the same, with the record as the root field.
template<class Record>
TypeTree BuildRecordTree(Record& record)
{
    TypeTree tree;
    TypeTreeBuilder builder(tree, kTransferNoOptions);
    builder.Transfer(record, "Base");
    return tree;
}

template<class Record>
std::vector<uint8_t> WriteRecord(Record& record, kinemo::memory::Allocator* allocator)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    {
        MemoryBlockWriter stream(bytes);
        StreamWriteTransfer writer(stream, kTransferNoOptions);
        writer.SetAllocator(allocator);
        writer.Transfer(record, "Base");
        // Completes the stream before the bytes are copied out below.
        stream.Complete();
    }
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Reader comes first so that a call names it alone and Record is deduced from the argument.
template<class Reader, class Record>
bool ReadRecord(Record& record, const std::vector<uint8_t>& bytes, kinemo::memory::Allocator* allocator)
{
    MemoryBlockReader stream(bytes.data(), bytes.size());
    Reader reader(stream, kTransferNoOptions, kMemBaseObject);
    reader.SetAllocator(allocator);
    reader.Transfer(record, "Base");
    return !stream.HasFailed();
}

template<class Record>
bool ReadRecordChecked(Record& record, const TypeTree& tree, const std::vector<uint8_t>& bytes, kinemo::memory::Allocator* allocator,
                       bool bigEndian = false)
{
    MemoryBlockReader stream(bytes.data(), bytes.size());
    // Pass bigEndian for bytes from ReencodeBigEndian; the tree stays the same for both orders.
    TypeTreeCheckedReader reader(stream, bigEndian ? kTransferSwapEndianess : kTransferNoOptions, kMemBaseObject);
    reader.SetStoredLayout(tree, 0);
    reader.SetAllocator(allocator);
    reader.Transfer(record, "Base");
    return !stream.HasFailed();
}
}
