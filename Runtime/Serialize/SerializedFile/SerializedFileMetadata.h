#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Serialize/SerializedFile/SerializedFileTables.h"

// Where a metadata block comes from and what bounds its object table.
struct MetadataSource
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    uint32_t version = 0;
    bool swapBytes = false;
    uint32_t dataOffset = 0; // added to every object's byte start
    uint64_t dataLimit = 0;  // no object's data may pass it
    const char* pathName = "";
    bool skipVersionCheck = false;
};

// Parses the metadata block into the tables; false (with the build-target or engine-version
// message where one applies) when the block is refused.
bool ReadSerializedFileMetadata(SerializedFileTables& tables, const MetadataSource& source);
