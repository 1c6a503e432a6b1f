#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace QuorlEngine::CloudWebService
{
class DataProducer;
struct EventEntry;

// What a failed folder deletion found, for the dispatcher's report.
struct DeleteReport
{
    bool folderLocked = false;
    bool eventsResult = false;
    bool eventsLocked = false;
    bool sessionResult = false;
    bool sessionLocked = false;
};

// A block of analytics events and its folder under the archive: "e" (one line per event, with
// a "(flags)" prefix when the flags are not 0), "s" (the session header), "g" (the group, when
// there is one) and the "d" marker of a sent block whose folder could not be deleted.
class DataBlock
{
public:
    DataBlock() = default;
    ~DataBlock() { Reset(); }
    DataBlock(const DataBlock&) = delete;
    DataBlock& operator=(const DataBlock&) = delete;

    // Writes the block's files (each replaced whole); false when the folder cannot be made or
    // neither "e" nor "s" could be written (the block stays dirty).
    bool Write();
    // Loads a stored block; lines are read in chunks of the buffer's size and a last line
    // without its line end is not used.
    bool Load(const std::string& folderName, char* buffer, size_t bufferSize);
    // Deletes the folder with its content (tried twice, then once more after the report's file
    // checks); true when it is gone.
    bool Delete(const std::string& folderName);
    bool WriteDeleteMarker();
    bool HasDeleteMarker() const;
    void Reset();

    // Appends the entry (one more reference) and gives the block its id when it has none.
    void AddEntry(EventEntry* entry);
    // Releases the first n entries; dirty when any went.
    void DropFront(size_t count);
    // Gives the block its id when it has none: the creation second x 100000 + the process's
    // block counter.
    void AssignId();
    std::string FolderPath() const;

    static std::string FolderNameFor(uint64_t blockId, const std::string& sessionHeader);

    std::string archiveFolder;
    std::string folderName;
    DataProducer* owner = nullptr;
    std::string group;
    std::string sessionHeader;
    std::vector<EventEntry*> entries;
    bool inUse = false;
    bool dirty = false;
    bool beingDispatched = false;
    // The timer flags are also set by the main thread's timer check.
    std::atomic<bool> timerArmed { false };
    std::atomic<bool> timerFired { false };
    uint64_t blockId = 0;
    uint16_t slotIndex = 0;
    uint32_t creationTime = 0;
    uint16_t blockCounter = 0;
    DeleteReport deleteReport;
    bool sessionStored = false; // "s" holds the session header

private:
    bool LoadEntries(const std::string& path, char* buffer, size_t bufferSize);
    void AddLoadedLine(const std::string& line);
};

// Told by the event store about its blocks, on the store's worker thread.
class IDataProducerListener
{
public:
    // The block's folder now exists on disk and the block is still being filled.
    virtual void OnBlockOpened(DataBlock& block) = 0;
    // The block is closed and may be sent.
    virtual void OnBlockReady(DataBlock& block) = 0;
    virtual ~IDataProducerListener() = default;
};
} // namespace QuorlEngine::CloudWebService
