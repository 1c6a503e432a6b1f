#pragma once
#include <cstddef>
#include <string>

// Whether a file already holds what a build would write: an output that would not change keeps
// its file, and so its time, and what the build system makes from it is not made again.

// True when the file at path exists and holds exactly these bytes.
bool FileHoldsBytes(const std::string& path, const void* bytes, size_t size);
// True when both files exist and hold the same bytes.
bool FilesHoldSameBytes(const std::string& path, const std::string& otherPath);
