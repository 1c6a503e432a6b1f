/*
 * Presents data assets as read-only files. Open loads the asset and hangs a record on the entry;
 * reads and seeks work on that record's bytes and position, and Close frees it. Exists, and
 * GetLength on an entry that is not open, load the asset just to answer. One handler for the
 * player is held in a static pointer between mounting and unmounting.
 */
#include "Runtime/Player/Startup/AssetCatalogFileSystemHandler.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Platform/App/NSDataAsset.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"

namespace
{
// The state of one open entry: the asset keeps its bytes alive.
struct AssetCatalogOpenFile
{
    // Owns the memory that the bytes pointer refers to, so both must live and go together.
    std::unique_ptr<NSDataAsset> asset;
    const unsigned char* bytes = nullptr;
    uint64_t length = 0;
    uint64_t position = 0;
};

// The entry stores its record as an untyped pointer; null means not open.
AssetCatalogOpenFile* OpenRecordOf(FileEntry& entry)
{
    return static_cast<AssetCatalogOpenFile*>(entry.openFile);
}

// The open record when it has bytes to read or seek in; else null.
AssetCatalogOpenFile* ReadableRecordOf(FileEntry& entry)
{
    AssetCatalogOpenFile* record = OpenRecordOf(entry);
    return record != nullptr && record->bytes != nullptr ? record : nullptr;
}

// Null while nothing is mounted, which makes repeated mount or unmount calls harmless.
AssetCatalogFileSystemHandler* s_PlayerAssetCatalog = nullptr;
}

std::string AssetCatalogFileSystemHandler::AssetNameOf(const char* path) const
{
    size_t skip = 0;
    while (skip < m_Prefix.size() && path[skip] != '\0' && path[skip] == m_Prefix[skip])
        ++skip;
    while (path[skip] == '/')
        ++skip;
    return path + skip;
}

bool AssetCatalogFileSystemHandler::Open(FileEntry& entry, FileOpenMode mode, uint32_t)
{
    if (mode != kFileOpenRead)
        return false;
    std::unique_ptr<NSDataAsset> asset = NSDataAsset::InitWithName(AssetNameOf(entry.GetPath()));
    if (asset == nullptr)
        return false;
    auto* record = QUORL_NEW(AssetCatalogOpenFile, kMemFile);
    // An empty asset still opens, but with null bytes: reads and seeks then fail, while Tell,
    // GetLength and Close work.
    record->bytes = asset->Data().empty() ? nullptr : asset->Data().data();
    record->length = asset->Data().size();
    // Moved last, since the lines above still read through the pointer. The move changes the
    // owner, not the asset, so the bytes pointer stays valid.
    record->asset = std::move(asset);
    BindEntry(entry);
    entry.openFile = record;
    return true;
}

bool AssetCatalogFileSystemHandler::ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* count)
{
    AssetCatalogOpenFile* record = ReadableRecordOf(entry);
    if (record == nullptr)
        return false;
    // With 10 bytes, a read of 5 at position 8 gives 2, and one at position 12 gives 0. Testing
    // the position first keeps the unsigned subtraction from wrapping.
    const uint64_t available = position <= record->length ? std::min(size, record->length - position) : 0;
    if (available != 0)
        std::memcpy(buffer, record->bytes + position, static_cast<size_t>(available));
    if (count != nullptr)
        *count = available;
    // A positioned read also moves the entry's position, so a following Read continues after it.
    // Reaching the end still returns true; only the count shows it.
    record->position = position + available;
    return true;
}

bool AssetCatalogFileSystemHandler::Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* count)
{
    AssetCatalogOpenFile* record = ReadableRecordOf(entry);
    return record != nullptr && ReadAt(entry, record->position, size, buffer, count);
}

bool AssetCatalogFileSystemHandler::Close(FileEntry& entry)
{
    AssetCatalogOpenFile* record = OpenRecordOf(entry);
    if (record == nullptr)
        return false;
    // Frees the record and with it the asset, so pointers into the bytes end here.
    QUORL_DELETE(record, kMemFile);
    entry.lastError = kFileSystemErrorNone;
    entry.openFile = nullptr;
    return true;
}

// Moves the position within 0 to the length; a target outside leaves it unchanged and returns
// false.
bool AssetCatalogFileSystemHandler::Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin)
{
    AssetCatalogOpenFile* record = ReadableRecordOf(entry);
    if (record == nullptr)
        return false;
    uint64_t target;
    switch (origin)
    {
    case kFileSeekBegin: target = static_cast<uint64_t>(offset); break;
    // A negative offset works through unsigned wrap-around: position 30 with offset -10 gives 20,
    // while -40 wraps to a huge value and is refused below.
    case kFileSeekCurrent: target = record->position + static_cast<uint64_t>(offset); break;
    // Offsets from the end count backwards: with length 100, an offset of 10 gives 90 and -10
    // gives 110, which is refused.
    case kFileSeekEnd: target = record->length - static_cast<uint64_t>(offset); break;
    // An unknown origin rewinds to the start and succeeds.
    default: record->position = 0; return true;
    }
    // The length itself is allowed and stands for the end of the file.
    if (target > record->length)
        return false;
    record->position = target;
    return true;
}

uint64_t AssetCatalogFileSystemHandler::Tell(FileEntry& entry)
{
    const AssetCatalogOpenFile* record = OpenRecordOf(entry);
    return record != nullptr ? record->position : 0;
}

uint64_t AssetCatalogFileSystemHandler::GetLength(FileEntry& entry)
{
    if (const AssetCatalogOpenFile* record = OpenRecordOf(entry))
        return record->length;
    std::unique_ptr<NSDataAsset> asset = NSDataAsset::InitWithName(AssetNameOf(entry.GetPath()));
    return asset != nullptr ? asset->Data().size() : 0;
}

bool AssetCatalogFileSystemHandler::HandlesPath(const char* path)
{
    // Only the prefix is compared, so a handled path need not name an existing asset.
    return std::strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0;
}

std::string AssetCatalogFileSystemHandler::ToAbsolutePath(const char* path)
{
    return JoinPath(m_Prefix, path);
}

// Makes this handler serve the entry's later calls; Open does so only once the asset was found.
void AssetCatalogFileSystemHandler::BindEntry(FileEntry& entry)
{
    entry.handler = this;
    entry.accessorHandler = this;
}

bool AssetCatalogFileSystemHandler::Exists(FileEntry& entry)
{
    return NSDataAsset::InitWithName(AssetNameOf(entry.GetPath())) != nullptr;
}

void MountAssetCatalogFileSystem()
{
    if (s_PlayerAssetCatalog != nullptr)
        return;
    s_PlayerAssetCatalog = QUORL_NEW(AssetCatalogFileSystemHandler, kMemFile, "res:");
    GetVirtualFileSystem()->Mount(s_PlayerAssetCatalog);
}

void UnmountAssetCatalogFileSystem()
{
    if (s_PlayerAssetCatalog == nullptr)
        return;
    // Unmounted before it is destroyed, so the file system is not left with a dangling handler.
    GetVirtualFileSystem()->Unmount(s_PlayerAssetCatalog);
    QUORL_DELETE(s_PlayerAssetCatalog, kMemFile);
    s_PlayerAssetCatalog = nullptr;
}
