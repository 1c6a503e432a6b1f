#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Objects/LocalObjectRef.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileFormat.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileTables.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"

// One object as it goes into a file: its bytes already in the file's byte order.
struct DescribedObject
{
    int64_t pathID = 0;
    int32_t classID = 0;
    int32_t typeID = 0;
    int16_t scriptRefIndex = -1;
    std::vector<uint8_t> bytes;
};

// Everything a serialized file holds, ready to be laid out.
struct SerializedFileDescription
{
    uint32_t version = SerializedFileFormat::kNewestVersion;
    bool bigEndian = false;
    bool typeTrees = true;
    std::string engineVersion = SerializedFileFormat::kEngineVersion;
    int32_t buildTarget = SerializedFileFormat::kBuildTarget;
    std::map<int32_t, TypeTree> types; // by type ID; trees are written only with typeTrees
    std::vector<DescribedObject> objects;
    std::vector<LocalObjectRef> scriptRefs;
    std::vector<ExternalFileRef> externals;
};
