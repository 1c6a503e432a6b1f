#pragma once
// The body of the checked-reader fuzz target, shared by the libFuzzer program and the
// deterministic mutation test. An input is a stored type tree (node block) followed by the data of
// one FieldKindsProbe; its last byte picks the byte order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/StreamReadTransfer.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"
#include "Runtime/Serialize/TypeTree/TypeTreeStoredForms.h"
#include "ProbeValues.h"

namespace probes
{
inline void RunCheckedReaderFuzzInput(const uint8_t* data, size_t size)
{
    TransferOptions options = size > 0 && (data[size - 1] & 1) != 0 ? kTransferSwapEndianess : kTransferNoOptions;
    TypeTree tree;
    size_t position = 0;
    if (!ReadTypeTreeBlob(tree, data, size, position, false))
    {
        position = 0;
        ReadTypeTreeNodeByNode(tree, data, size, position, 9, false);
        return;
    }
    MemoryBlockReader stream(data, size, "FuzzInput");
    stream.SetRange(position, size - position);
    FieldKindsProbe probe(kMemBaseObject);
    TypeTreeCheckedReader reader(stream, options, kMemBaseObject);
    reader.SetStoredLayout(tree, position);
    probe.VirtualTransfer(reader);

    MemoryBlockReader plain(data, size, "FuzzInput");
    plain.SetRange(position, size - position);
    StreamReadTransfer streamReader(plain, kTransferNoOptions, kMemBaseObject);
    probe.VirtualTransfer(streamReader);
}

// A valid input: the probe's own tree and its data, little-endian.
inline std::vector<uint8_t> MakeCheckedReaderFuzzSeed()
{
    FieldKindsProbe probe(kMemBaseObject);
    FillFieldKinds(probe, -12);
    TypeTree tree;
    BuildTypeTree(probe, tree, kTransferNoOptions);
    dynamic_array<uint8_t> seed;
    WriteTypeTreeBlob(tree, seed);
    std::vector<uint8_t> input(seed.begin(), seed.end());
    std::vector<uint8_t> data = FieldKindsBytes(-12);
    input.insert(input.end(), data.begin(), data.end());
    input.push_back(0);
    return input;
}
}
