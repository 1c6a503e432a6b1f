#pragma once

class FileEntry;

// Streams a file's bytes from one entry to another (any handlers) through one buffer of at most
// 64 KiB. The destination is created or truncated; the result is its close's.
bool CopyFileContents(FileEntry& from, FileEntry& to);
