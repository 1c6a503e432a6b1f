#pragma once
#include <cstdint>
#include <set>
#include <string>

// Path-level file functions: each makes a temporary entry for the path, asks one operation of
// the handler that claims it, and answers with the result. None of them logs.

bool CreateDirectoryIfMissing(const char* path);
uint64_t GetFileLength(const char* path);
bool SetFileFlags(const char* path, uint32_t mask, uint32_t flags);
bool PathExists(const char* path);
bool IsFileLocked(const char* path);
bool ReadFileRange(const char* path, void* buffer, uint64_t position, uint64_t size);

bool IsDirectoryCreated(const std::string& path);
bool RegularFileExists(const std::string& path);
bool IsAbsoluteFilePath(const std::string& path);
std::string ToAbsolutePath(const std::string& path);
// Inserts the full path of every entry of the folder; an unreadable folder adds nothing.
bool GetFolderContents(const std::string& folder, uint32_t filter, std::set<std::string>& contents);
bool ReadTextFile(std::string& text, const std::string& path);
bool WriteBytesToFile(const void* bytes, uint64_t count, const std::string& path);
// Writes the bytes to path + ".tmp" and moves that file over the path only once every byte is
// written, so the path never holds a cut file (a full disk, a failing write); on failure the
// temporary file is removed and the path keeps what it held. The temporary name is created anew
// (kFileOpenFlagFresh): a link planted there is replaced, never written through.
bool ReplaceFileWithBytes(const void* bytes, uint64_t count, const std::string& path);
bool DeleteFileOrDirectory(const std::string& path);
// A copy with the bytes A-Z lowered; every other byte (UTF-8 included) unchanged.
std::string StringToLower(const std::string& text);
