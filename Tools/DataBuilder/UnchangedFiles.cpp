/*
 * Compares a file's whole contents with bytes in memory or with a second file, where a file that
 * cannot be opened counts as different.
 */
#include "Tools/DataBuilder/UnchangedFiles.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
// The whole file, or false when it cannot be read.
bool ReadWhole(const std::string& path, std::vector<char>& contents)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}
}

bool FileHoldsBytes(const std::string& path, const void* bytes, size_t size)
{
    std::vector<char> contents;
    // Sizes are compared first, so memcmp stays inside both buffers; it is skipped for size 0,
    // when either pointer may be null.
    return ReadWhole(path, contents) && contents.size() == size && (size == 0 || std::memcmp(contents.data(), bytes, size) == 0);
}

bool FilesHoldSameBytes(const std::string& path, const std::string& otherPath)
{
    std::vector<char> other;
    return ReadWhole(otherPath, other) && FileHoldsBytes(path, other.data(), other.size());
}
