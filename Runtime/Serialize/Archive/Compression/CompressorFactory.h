#pragma once
#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Serialize/Archive/Compression/ICompressor.h"
#include "Runtime/Serialize/Archive/Compression/IDecompressor.h"

// Make the coder for a CompressionType, allocated with the given label; the caller destroys it with
// QUORL_DELETE and the same label. None (null) for a type without one: the engine encodes LZ4 only,
// and there is no decoder for stored data or for types above 3.
ICompressor* CreateCompressor(CompressionType type, MemoryLabel label);
IDecompressor* CreateDecompressor(CompressionType type, MemoryLabel label);
// The encoders of the tools that author content (the data builder, test fixtures): LZMA as well
// as what CreateCompressor makes.
ICompressor* CreateAuthoringCompressor(CompressionType type, MemoryLabel label);

using CompressorFactory = ICompressor* (*)(CompressionType type, MemoryLabel label);
