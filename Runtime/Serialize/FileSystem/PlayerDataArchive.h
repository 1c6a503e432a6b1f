#pragma once
#include <string>

class ArchiveFileSystemHandler;

// The player's data can come packed in one archive ("data.quorl3d" in the data folder). Mounted,
// its files are served under the data folder ahead of the disk: the default handler of the virtual
// file system becomes a chain of {local disk, archive}, and the chain asks the archive first.

// Does nothing (false) when the archive file does not exist; prints why when it cannot be mounted
// or one is mounted already.
bool MountPlayerDataArchive(const std::string& dataFolder, const std::string& archivePath);
// Gives the default handler back to the local disk and destroys the archive's handler. Entries
// bound to it must be gone.
void UnmountPlayerDataArchive();
// Null while none is mounted.
ArchiveFileSystemHandler* GetPlayerDataArchive();
