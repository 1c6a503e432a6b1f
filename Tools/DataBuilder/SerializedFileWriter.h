#pragma once
#include <cstdint>
#include <vector>

#include "Tools/DataBuilder/SerializedFileDescription.h"

// Lays out a serialized file of the description's format version and byte order: header,
// metadata (types with or without trees, the object table in ascending path ID, script
// references, externals) and the object data, each object starting on 8 bytes.
std::vector<uint8_t> WriteSerializedFile(const SerializedFileDescription& description);
