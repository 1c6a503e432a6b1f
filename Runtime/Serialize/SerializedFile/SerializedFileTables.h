#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Objects/LocalObjectRef.h"
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"

// 16 bytes kept as four 32-bit words (script identifiers, type hashes, GUIDs).
struct SerializedGUID
{
    uint32_t words[4] = {0, 0, 0, 0};
    bool operator==(const SerializedGUID&) const = default;
};

// How a file's stored tree of a class compares with the running program's.
enum TypeComparisonState : int8_t
{
    kTypeNotCompared = -1,
    kTypeEqual = 0,
    kTypeDiffers = 1,
};

struct SerializedTypeEntry
{
    SerializedGUID scriptID;
    SerializedGUID typeHash;
    std::unique_ptr<TypeTree> tree; // null when the file keeps no type trees
    TypeComparisonState comparison = kTypeNotCompared;
};

struct ObjectTableEntry
{
    int64_t localID = 0;
    uint32_t byteStart = 0; // absolute within the serialized file
    uint32_t byteSize = 0;
    int32_t typeID = 0;
    int16_t classID = 0;
    int16_t scriptRefIndex = -1;
    uint8_t stripped = 0;
};

struct ExternalFileRef
{
    std::string pathName;
    SerializedGUID guid;
    int32_t type = 0;
};

// Everything the metadata block of one file says.
struct SerializedFileTables
{
    std::map<int32_t, SerializedTypeEntry> types;
    std::vector<ObjectTableEntry> objects; // ascending local identifier
    std::vector<LocalObjectRef> scriptRefs;
    std::vector<ExternalFileRef> externals;
    std::string engineVersion;
    int32_t buildTarget = -2;
    bool hasTypeTrees = false;

    // Halving search over the ascending table; null when absent.
    const ObjectTableEntry* FindObject(int64_t localID) const;
    ObjectTableEntry* FindObject(int64_t localID);
    // As FindObject, trying the entry after hint and the one at hint before searching: a load asks
    // for a file's objects in table order. hint becomes the index of the entry found. The entry
    // after the hint is tried inline: a whole-file load asks twice per object.
    [[gnu::always_inline]] const ObjectTableEntry* FindObjectNear(int64_t localID, size_t& hint) const
    {
        const size_t next = hint + 1;
        if (next < objects.size() && objects[next].localID == localID)
        {
            hint = next;
            return &objects[next];
        }
        return FindObjectAtOrAway(localID, hint);
    }

private:
    // FindObjectNear past the entry after hint.
    const ObjectTableEntry* FindObjectAtOrAway(int64_t localID, size_t& hint) const;
};
