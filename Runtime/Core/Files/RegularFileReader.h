#pragma once
// Reads a whole file that a tool was pointed at (a recording, a description, a file it embeds):
// only a regular file, and at most a given size, so a folder, a device or an endless pipe is
// refused with a reason instead of throwing or reading without end.
#include <cstdint>
#include <string>

// False with the reason ("cannot open it: No such file or directory", "it is a folder, not a
// file", "it is not a regular file", "it is larger than the limit of 256 MiB") in error.
bool ReadRegularFile(const std::string& path, uint64_t maxBytes, std::string& bytes, std::string& error);

// "256 MiB", "12 KiB", "100 bytes": a limit as the messages state it.
std::string DescribeByteCount(uint64_t bytes);
