/*
 * Switches the virtual file system's default handler between the local disk and a chain with an
 * archive handler in front. Mounting publishes the chain only after the archive has opened, so a
 * failed mount leaves the default handler as it was. Both globals are set and cleared together,
 * which lets gPlayerDataArchive alone tell whether something is mounted.
 */
#include "Runtime/Serialize/FileSystem/PlayerDataArchive.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/LocalFileSystemHandler.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Serialize/Archive/ArchiveFileSystemHandler.h"
#include "Runtime/Serialize/FileSystem/HandlerChain.h"

namespace
{
// Set at start-up, before other threads use files.
ArchiveFileSystemHandler* gPlayerDataArchive = nullptr;
HandlerChain* gPlayerDataChain = nullptr;
}

bool MountPlayerDataArchive(const std::string& dataFolder, const std::string& archivePath)
{
    VirtualFileSystem* fileSystem = GetVirtualFileSystem();
    FileEntry archive(archivePath);
    // Comes before the already-mounted test, so a missing archive file gives false without a
    // message.
    if (fileSystem == nullptr || archive.handler == nullptr || !archive.Exists())
        return false;
    if (gPlayerDataArchive != nullptr)
    {
        PrintConsole("Player data archive is already mounted!\n");
        return false;
    }

    ArchiveFileSystemHandler* handler = QUORL_NEW(ArchiveFileSystemHandler, kMemFile, dataFolder);
    if (!handler->GetArchives().MountArchive(archivePath.c_str(), nullptr))
    {
        PrintConsole("Failed to install Player data archive: %s!\n", archivePath.c_str());
        QUORL_DELETE(handler, kMemFile);
        return false;
    }
    gPlayerDataChain = QUORL_NEW(HandlerChain, kMemFile);
    gPlayerDataChain->Add(fileSystem->GetLocalFileSystem());
    gPlayerDataChain->Add(handler);
    fileSystem->SetDefaultHandler(gPlayerDataChain);
    gPlayerDataArchive = handler;
    return true;
}

void UnmountPlayerDataArchive()
{
    if (gPlayerDataArchive == nullptr)
        return;
    // The default handler has to change before the deletes, or the file system would keep pointing
    // at a destroyed chain.
    if (VirtualFileSystem* fileSystem = GetVirtualFileSystem())
        fileSystem->SetDefaultHandler(fileSystem->GetLocalFileSystem());
    // The chain goes first because it holds a plain pointer to the archive handler.
    QUORL_DELETE(gPlayerDataChain, kMemFile);
    QUORL_DELETE(gPlayerDataArchive, kMemFile);
    gPlayerDataChain = nullptr;
    gPlayerDataArchive = nullptr;
}

ArchiveFileSystemHandler* GetPlayerDataArchive()
{
    return gPlayerDataArchive;
}
