#pragma once
#include <cstdint>
#include <string>

// Where the bundle cache lives: "QuorlCache" in the application's Library folder, holding one
// folder per cache ("Shared") and "Temp" for downloads being written. Any thread.

// "" when the platform has no Library folder.
std::string GetCachingRoot();
// The root joined with the sub path; with create, made (parents too) when missing, and "" when
// that fails.
std::string GetCachingPath(const std::string& subPath, bool create);
// A new empty folder in "Temp" named by 32 hex digits; "" (logged) when none can be made.
std::string GetCachingTempFolder();
// Deletes the download folders of "Temp" that no running download holds (no locked "__lock").
void CleanCachingTempFolder();
// Refuses (logged) when the destination exists.
bool MoveCacheFolder(const std::string& from, const std::string& to);
// The lengths of all files below the folder.
int64_t GetFolderSize(const std::string& folder);

extern const char* const kCacheLockFileName;
extern const char* const kCacheDataFileName;
