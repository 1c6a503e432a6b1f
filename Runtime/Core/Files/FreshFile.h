#pragma once
#include <string>
#include <sys/types.h>

// Opens a file that is written beside another and then renamed over it, for writing only. The
// name is always created anew (O_CREAT | O_EXCL | O_NOFOLLOW): whatever already has it, left from
// an interrupted write or planted there as a link to a file elsewhere, is unlinked (the link, never
// what it points to) and the name created once more; when something has the name again by then,
// the open fails rather than write through it. Returns the descriptor, or -1 with errno set.
int CreateFreshFile(const std::string& path, mode_t permissions);

// Writes the bytes to a file created as CreateFreshFile does; false (and nothing left at the
// name) when any of them could not be written.
bool WriteFreshFile(const std::string& path, const void* bytes, size_t count, mode_t permissions);
