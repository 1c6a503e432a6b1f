#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The "__info" text files of the bundle cache. An entry's file holds -1 (marking the format), its
// last-use time, the number of its files and their names, one per line; the cache folder's holds
// the expiration time, the format number 1 and the oldest entry's time. Times are seconds since
// 1970, written and read as 64-bit numbers (older files with 32-bit values read the same).

// The current time in seconds since 1970.
int64_t BundleCacheTimeNow();

// Bytes written (the whole text), 0 on failure.
uint64_t WriteEntryInfo(const std::string& folder, const std::vector<std::string>& files, int64_t time);
uint64_t WriteEntryInfo(const std::string& folder, const std::vector<std::string>& files);
// Valid when the first line is negative and three lines follow; the time is given as soon as the
// first line is valid and a second exists. A file count that the lines left cannot hold is invalid.
bool ReadEntryInfo(const std::string& folder, int64_t* time, std::vector<std::string>* files);

bool WriteCacheFolderInfo(const std::string& folder, int64_t expiration, int64_t oldest);
// True with only an expiration line; with more, only when the format is positive and the oldest
// time follows. The expiration is given whenever a first line exists.
bool ReadCacheFolderInfo(const std::string& folder, int64_t* expiration, int64_t* oldest);
