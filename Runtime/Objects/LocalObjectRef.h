#pragma once
#include <cstdint>

// An object inside a file as its bytes name it: the file's index in the referring file's externals
// (0 the same file) and the object's local identifier in that file.
struct LocalObjectRef
{
    int32_t m_FileID = 0;
    int64_t m_PathID = 0;

    bool operator==(const LocalObjectRef&) const = default;
};
