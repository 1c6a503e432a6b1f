#pragma once
#include <cstdint>

// An object inside the file of a global file index; pathID is its local identifier there.
struct GlobalObjectRef
{
    int32_t serializedFileIndex = -1;
    int64_t pathID = 0;

    bool operator==(const GlobalObjectRef&) const = default;
    bool operator<(const GlobalObjectRef& other) const
    {
        return serializedFileIndex != other.serializedFileIndex ? serializedFileIndex < other.serializedFileIndex
                                                                : pathID < other.pathID;
    }
};
