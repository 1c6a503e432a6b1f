#include "Runtime/Serialize/SerializedFile/ObjectBytesReader.h"

#include <algorithm>

#include "Runtime/Core/Files/CacheReaderBase.h"
#include "Runtime/Core/Files/StreamCacheReader.h"

ObjectBytesReader::~ObjectBytesReader() { TakeNextRun(0, 0); }

ObjectBytesReader::Bytes ObjectBytesReader::ReadOutOfLine(CacheReaderBase& cacher, uint64_t base,
                                                          const std::vector<ObjectTableEntry>& objects, size_t index)
{
    const ObjectTableEntry& entry = objects[index];
    const bool inTableOrder = index == m_LastIndex + 1;
    m_LastIndex = index;
    const uint64_t begin = base + entry.byteStart;
    const uint64_t end = begin + entry.byteSize;
    if (entry.byteSize == 0)
        return {m_Held.bytes.data(), 0};
    if (&cacher != m_Storage)
    {
        // A storage's mapping and length stay as they are while it lives: asked once, not twice an object.
        m_Storage = &cacher;
        m_InPlace = cacher.GetBytesInPlace();
        m_StorageLength = cacher.GetFileLength();
    }
    if (m_InPlace != nullptr)
    {
        // Fetched again only once less than half the distance is left: a fetch for every object
        // cost a small object more than its bytes' prefetches did.
        if (!inTableOrder || m_FetchedTo < std::min(end + kInPlaceFetchAhead / 2, m_StorageLength))
            FetchAheadInPlace(m_InPlace, end, m_StorageLength, inTableOrder);
        return {m_InPlace + begin, entry.byteSize};
    }
    if (begin < m_Held.begin || end > m_Held.end)
    {
        if (!TakeNextRun(begin, end))
            ReadHeld(cacher, base, objects, index, inTableOrder);
        if (inTableOrder)
            StartNextRun(cacher, base, objects);
    }
    return {m_Held.bytes.data() + (begin - m_Held.begin), entry.byteSize};
}

void ObjectBytesReader::FetchAheadInPlace(const uint8_t* inPlace, uint64_t end, uint64_t fileLength, bool inTableOrder)
{
    // Lines are fetched four at a time: a loop step per line was a third of the instructions
    // this costs an object. A group may reach a few lines past the file, which a prefetch
    // never faults on.
    constexpr uint64_t kLineBytes = 64;
    constexpr uint64_t kGroupBytes = 4 * kLineBytes;
    const uint64_t until = std::min(end + kInPlaceFetchAhead, fileLength);
    // Out of table order the bytes fetched before say nothing of where the next object lies.
    uint64_t group = (inTableOrder ? std::max(m_FetchedTo, end) : end) & ~(kGroupBytes - 1);
    for (; group < until; group += kGroupBytes)
    {
        __builtin_prefetch(inPlace + group);
        __builtin_prefetch(inPlace + group + kLineBytes);
        __builtin_prefetch(inPlace + group + 2 * kLineBytes);
        __builtin_prefetch(inPlace + group + 3 * kLineBytes);
    }
    m_FetchedTo = std::max(group, until);
}

void ObjectBytesReader::ReadHeld(CacheReaderBase& cacher, uint64_t base, const std::vector<ObjectTableEntry>& objects,
                                 size_t index, bool inTableOrder)
{
    m_Held.lastIndex = inTableOrder ? RunEnd(objects, index) : index;
    const ObjectTableEntry& last = objects[m_Held.lastIndex];
    m_Held.begin = base + objects[index].byteStart;
    m_Held.end = base + last.byteStart + last.byteSize;
    m_Held.bytes.resize_uninitialized(m_Held.end - m_Held.begin);
    if (m_Held.bytes.size() >= cacher.GetCacheSize())
        // One request for the whole range: through the block cache its first and last blocks
        // and the cache's read-ahead (of a block the range holds anyway) would each be a
        // request of their own, each a wake-up of the read manager's thread and of this one.
        cacher.DirectRead(m_Held.bytes.data(), m_Held.begin, m_Held.bytes.size());
    else
    {
        // A small object read alone shares its cached block with neighbours asked for later.
        StreamCacheReader stream;
        stream.InitRead(cacher, m_Held.begin, m_Held.bytes.size());
        stream.DirectRead(m_Held.bytes.data(), m_Held.bytes.size());
        stream.EndRead();
    }
}

void ObjectBytesReader::StartNextRun(CacheReaderBase& cacher, uint64_t base, const std::vector<ObjectTableEntry>& objects)
{
    const size_t first = m_Held.lastIndex + 1;
    if (first >= objects.size())
        return;
    const size_t last = RunEnd(objects, first);
    const uint64_t begin = base + objects[first].byteStart;
    const uint64_t end = base + objects[last].byteStart + objects[last].byteSize;
    if (end - begin < cacher.GetCacheSize())
        return;
    m_Next.begin = begin;
    m_Next.end = end;
    m_Next.lastIndex = last;
    m_Next.bytes.resize_uninitialized(end - begin);
    m_NextReader = &cacher;
    cacher.StartDirectRead(m_Next.bytes.data(), begin, end - begin);
}

bool ObjectBytesReader::TakeNextRun(uint64_t begin, uint64_t end)
{
    if (m_NextReader == nullptr)
        return false;
    m_NextReader->FinishDirectRead();
    m_NextReader = nullptr;
    if (begin < m_Next.begin || end > m_Next.end)
        return false;
    std::swap(m_Held, m_Next);
    return true;
}

size_t ObjectBytesReader::RunEnd(const std::vector<ObjectTableEntry>& objects, size_t index)
{
    const uint64_t begin = objects[index].byteStart;
    size_t last = index;
    while (last + 1 < objects.size())
    {
        const ObjectTableEntry& next = objects[last + 1];
        const bool follows = next.byteStart >= uint64_t(objects[last].byteStart) + objects[last].byteSize;
        if (!follows || uint64_t(next.byteStart) + next.byteSize - begin > kRunBytes)
            break;
        ++last;
    }
    return last;
}
