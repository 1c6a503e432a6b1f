/*
 * Keeps a group of events in memory and mirrors it to a folder of small files that can be loaded
 * again later. AddEntry fills the block, Write stores it, Load rebuilds it from a folder name and
 * DropFront removes events that have been dealt with. The block holds one reference on each entry
 * in its list and gives it back in DropFront, Reset or a reload. The id and folder name are fixed
 * on first use, so repeated writes go to the same folder.
 */
#include "Runtime/Network/CloudServices/DataBlock.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Hash/SpookyHash.h"
#include "Runtime/Network/CloudServices/CloudClock.h"
#include "Runtime/Network/CloudServices/CloudFiles.h"
#include "Runtime/Network/CloudServices/EventEntry.h"

namespace QuorlEngine::CloudWebService
{
namespace
{
constexpr uint64_t kFolderHashSeed = 0x12345678;
// The 16-bit counter ends at 65535, below this scale, so it can never spill into the seconds part
// of an id.
constexpr uint64_t kBlockIdScale = 100000;

std::atomic<uint16_t> s_BlockCounter { 0 };

// Flags 3 and text "abc" give "(3)abc"; flags 0 give plain "abc". AddLoadedLine reverses this.
std::string EntryLine(const EventEntry& entry)
{
    if (entry.flags == 0)
        return entry.text + "\n";
    return "(" + std::to_string(entry.flags) + ")" + entry.text + "\n";
}

// A file that resists deletion is overwritten at its start and tried once more.
bool DeleteFileForReport(const std::string& folder, const char* name, bool& locked)
{
    // The lock is looked up only after a failed unlink, so a missing or deleted file reports
    // success and not locked.
    locked = false;
    const std::string path = JoinPath(folder, name);
    if (!PathExists(path.c_str()) || ::unlink(path.c_str()) == 0)
        return true;
    locked = IsFileLocked(path.c_str());
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor >= 0)
    {
        const char lineFeed = '\n';
        [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, &lineFeed, 1, 0);
        ::close(descriptor);
    }
    return ::unlink(path.c_str()) == 0;
}
} // namespace

// The name is the decimal id, a dot and eight hex digits from the header's hash. It needs at most
// 20 + 1 + 8 characters and the terminator, which fits the 48 bytes.
std::string DataBlock::FolderNameFor(uint64_t id, const std::string& header)
{
    uint64_t first = kFolderHashSeed, second = kFolderHashSeed;
    SpookyHashV2Hash128(header.data(), header.size(), &first, &second);
    char name[48];
    std::snprintf(name, sizeof(name), "%" PRIu64 ".%08x", id, static_cast<uint32_t>(first));
    return name;
}

std::string DataBlock::FolderPath() const { return JoinPath(archiveFolder, folderName); }

void DataBlock::AssignId()
{
    if (blockId != 0)
        return;
    creationTime = static_cast<uint32_t>(GetCloudTimeSeconds());
    blockCounter = s_BlockCounter.fetch_add(1, std::memory_order_relaxed);
    // Second 1700000000 with counter 7 gives 170000000000007. Ids therefore grow with time, and
    // the dispatcher sorts folders by them.
    blockId = static_cast<uint64_t>(creationTime) * kBlockIdScale + blockCounter;
}

void DataBlock::AddEntry(EventEntry* entry)
{
    entry->Retain();
    entries.push_back(entry);
    AssignId();
    dirty = true;
}

void DataBlock::DropFront(size_t count)
{
    // Clamped to the list: asking for 100 of 50 entries drops 50.
    const size_t dropped = std::min(count, entries.size());
    for (size_t i = 0; i < dropped; ++i)
        entries[i]->Release();
    entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(dropped));
    if (dropped > 0)
        dirty = true;
}

bool DataBlock::Write()
{
    if (folderName.empty())
    {
        AssignId();
        folderName = FolderNameFor(blockId, sessionHeader);
    }
    const std::string path = FolderPath();
    if (!IsDirectoryCreated(path))
    {
        if (!CreateDirectoryIfMissing(path.c_str()))
            return false;
        // The new folder's entry lives in the archive folder, so it is the archive that is flushed
        // here.
        SyncFolder(archiveFolder);
    }
    std::string lines;
    for (const EventEntry* entry : entries)
        lines += EntryLine(*entry);
    // Each file is replaced whole; the folder is flushed once for all of them. The session header
    // of a block never changes, so "s" is written once.
    const bool eventsWritten = ReplaceFileContent(JoinPath(path, "e"), lines.data(), lines.size(), false) && !entries.empty();
    // sessionStored becomes true only when the write succeeds, so a failed "s" is tried again on
    // the next Write.
    bool sessionWritten = false;
    if (!sessionStored)
        sessionStored = sessionWritten = ReplaceFileContent(JoinPath(path, "s"), sessionHeader.data(), sessionHeader.size(), false);
    if (!group.empty())
        ReplaceFileContent(JoinPath(path, "g"), group.data(), group.size(), false);
    SyncFolder(path);
    // An empty entry list does not count as written events, so a block whose header is already
    // stored returns false and keeps its dirty flag. The group's result plays no part.
    if (!eventsWritten && !sessionWritten)
        return false;
    dirty = false;
    return true;
}

void DataBlock::AddLoadedLine(const std::string& line)
{
    if (line.empty())
        return;
    uint32_t flags = 0;
    std::string text = line;
    const size_t close = line.find(')');
    unsigned parsed = 0;
    if (line[0] == '(' && close != std::string::npos && std::sscanf(line.c_str(), "(%u)", &parsed) == 1)
    {
        flags = parsed;
        text = line.substr(close + 1);
    }
    // The reference that comes with Create becomes the block's own, so there is no Retain as in
    // AddEntry.
    EventEntry* entry = EventEntry::Create(text, flags);
    entries.push_back(entry);
}

// Lines may be longer than the buffer, since pending carries the unfinished part over. With a
// 4-byte buffer, "abcdef\ngh\n" arrives as "abcd", "ef\ng" and "h\n", and gives the lines "abcdef"
// and "gh".
bool DataBlock::LoadEntries(const std::string& path, char* buffer, size_t bufferSize)
{
    if (buffer == nullptr || bufferSize == 0)
        return false;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    for (EventEntry* entry : entries)
        entry->Release();
    entries.clear();
    std::string pending;
    ssize_t count;
    bool any = false;
    while ((count = ::read(descriptor, buffer, bufferSize)) > 0)
    {
        any = true;
        size_t start = 0;
        for (size_t i = 0; i < static_cast<size_t>(count); ++i)
        {
            if (buffer[i] != '\n')
                continue;
            pending.append(buffer + start, i - start);
            AddLoadedLine(pending);
            pending.clear();
            start = i + 1;
        }
        pending.append(buffer + start, static_cast<size_t>(count) - start);
    }
    ::close(descriptor);
    // An empty file or a read error counts as failure, even if some lines were already added.
    return any && count == 0;
}

bool DataBlock::Load(const std::string& name, char* buffer, size_t bufferSize)
{
    folderName = name;
    const std::string path = FolderPath();
    const bool eventsRead = LoadEntries(JoinPath(path, "e"), buffer, bufferSize);
    const bool sessionRead = ReadWholeFile(JoinPath(path, "s"), sessionHeader);
    if (!ReadWholeFile(JoinPath(path, "g"), group))
        group.clear();
    sessionStored = sessionRead;
    if (eventsRead || sessionRead)
        dirty = false;
    // One of the two files is enough. A block with a header but no events loads, and the
    // dispatcher then deletes its folder because there is nothing to send.
    return eventsRead || sessionRead;
}

bool DataBlock::Delete(const std::string& name)
{
    deleteReport = DeleteReport();
    // A block never written has no folder; an empty name must not reach the archive itself.
    if (name.empty())
        return true;
    const std::string path = JoinPath(archiveFolder, name);
    if (RemoveFolder(path) || RemoveFolder(path))
        return true;
    if (IsDirectoryCreated(path))
    {
        deleteReport.folderLocked = IsFileLocked(path.c_str());
        deleteReport.eventsResult = DeleteFileForReport(path, "e", deleteReport.eventsLocked);
        deleteReport.sessionResult = DeleteFileForReport(path, "s", deleteReport.sessionLocked);
    }
    return RemoveFolder(path);
}

bool DataBlock::WriteDeleteMarker() { return ReplaceFileContent(JoinPath(FolderPath(), "d"), "", 0); }

bool DataBlock::HasDeleteMarker() const { return PathExists(JoinPath(FolderPath(), "d").c_str()); }

// Makes the block reusable in the same archive: archiveFolder, owner, slotIndex and deleteReport
// are kept. Callers that still need the folder name or header must use them before this.
void DataBlock::Reset()
{
    folderName.clear();
    sessionHeader.clear();
    group.clear();
    for (EventEntry* entry : entries)
        entry->Release();
    entries.clear();
    inUse = dirty = beingDispatched = timerArmed = timerFired = sessionStored = false;
    blockId = 0;
    creationTime = 0;
    blockCounter = 0;
}
} // namespace QuorlEngine::CloudWebService
