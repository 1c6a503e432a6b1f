#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileTables.h"

class CacheReaderBase;

// Reads objects' stored bytes from a file's storage. When the objects are asked for in table order
// (a whole-file load), the asked one is read together with the table neighbours that follow it, up
// to kRunBytes: every request the read manager serves costs both threads a wake-up, while a run
// comes in one request. The next objects of the run are then handed out from memory, while the
// storage reads the run after it in the background, so that a load in table order waits for its
// first run only. Ranges smaller than a cache block go through the block cache. Storage that holds
// the bytes in place (a mapped file) hands them out from there, and in table order the bytes a few
// objects on are fetched into the cache meanwhile: the copies out of the mapping otherwise waited
// for the memory at every page, where the processor's own prefetching stops.
class ObjectBytesReader
{
public:
    ObjectBytesReader() = default;
    // A read under way in the background lands in this reader's memory: it is waited for here.
    ~ObjectBytesReader();
    ObjectBytesReader(const ObjectBytesReader&) = delete;
    ObjectBytesReader& operator=(const ObjectBytesReader&) = delete;

    // Each run costs both threads a wake-up (at 128 KiB a twentieth of a large load's time); a
    // reader holds two runs while it reads in table order.
    static constexpr uint64_t kRunBytes = 512 * 1024;
    // How far ahead of the object handed out a mapped file read in table order is fetched.
    static constexpr uint64_t kInPlaceFetchAhead = 8192;

    struct Bytes
    {
        const uint8_t* data;
        size_t size;
    };

    // The bytes of objects[index], valid until the next call. base: where the serialized file
    // starts in the cacher's file. Every entry lies inside the file (the metadata reader refused
    // the others).
    Bytes Read(CacheReaderBase& cacher, uint64_t base, const std::vector<ObjectTableEntry>& objects, size_t index)
    {
        // The next object of a mapped storage, fetched far enough ahead, as a whole-file load asks
        // for every object: handed out inline.
        const ObjectTableEntry& entry = objects[index];
        const uint64_t begin = base + entry.byteStart;
        if (&cacher == m_Storage && m_InPlace != nullptr && index == m_LastIndex + 1 && entry.byteSize != 0 &&
            m_FetchedTo >= std::min(begin + entry.byteSize + kInPlaceFetchAhead / 2, m_StorageLength))
        {
            m_LastIndex = index;
            return {m_InPlace + begin, entry.byteSize};
        }
        return ReadOutOfLine(cacher, base, objects, index);
    }

private:
    Bytes ReadOutOfLine(CacheReaderBase& cacher, uint64_t base, const std::vector<ObjectTableEntry>& objects, size_t index);
    // A file range in memory, with the table index of the last entry it holds.
    struct HeldRange
    {
        dynamic_array<uint8_t> bytes = dynamic_array<uint8_t>(kMemSerialization);
        uint64_t begin = 0;
        uint64_t end = 0;
        size_t lastIndex = SIZE_MAX;
    };

    // The last entry of the run that begins at objects[index].
    static size_t RunEnd(const std::vector<ObjectTableEntry>& objects, size_t index);
    void ReadHeld(CacheReaderBase& cacher, uint64_t base, const std::vector<ObjectTableEntry>& objects, size_t index,
                  bool inTableOrder);
    // Starts reading the run after the held one when it is at least a cache block.
    void StartNextRun(CacheReaderBase& cacher, uint64_t base, const std::vector<ObjectTableEntry>& objects);
    // Waits for the background read; when its range holds [begin, end) it becomes the held one.
    bool TakeNextRun(uint64_t begin, uint64_t end);
    // Starts fetching the mapped bytes up to kInPlaceFetchAhead past end that no earlier call did.
    void FetchAheadInPlace(const uint8_t* inPlace, uint64_t end, uint64_t fileLength, bool inTableOrder);

    HeldRange m_Held;
    HeldRange m_Next;
    CacheReaderBase* m_NextReader = nullptr; // the storage reading m_Next, or null
    size_t m_LastIndex = SIZE_MAX;
    uint64_t m_FetchedTo = 0; // the mapped bytes before it have been fetched ahead
    const CacheReaderBase* m_Storage = nullptr; // the storage m_InPlace and m_StorageLength are of
    const uint8_t* m_InPlace = nullptr;
    uint64_t m_StorageLength = 0;
};
