#pragma once
#include <string>

// Directory operations through the virtual file system (paths are made absolute by it).
bool EnsureDirectoryExists(const std::string& path, bool recursive);
bool CreateDirectoryRecursive(const std::string& path);
bool EnsureFileExists(const std::string& path);
bool DeleteIfExists(const std::string& path, bool recursive);
// base + a new GUID in hex; "" when every attempt fails.
std::string CreateUniqueTemporaryDirectory(const std::string& base, int attempts);
