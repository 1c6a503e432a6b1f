#include "Runtime/Serialize/SerializedFile/ObjectBytesReader.h"

#include "Runtime/Core/Files/CacheReaderBase.h"
#include "Runtime/Core/Files/StreamCacheReader.h"

ObjectBytesReader::Bytes ObjectBytesReader::Read(CacheReaderBase& cacher, uint64_t base,
                                                 const std::vector<ObjectTableEntry>& objects, size_t index)
{
    const ObjectTableEntry& entry = objects[index];
    const bool inTableOrder = index == m_LastIndex + 1;
    m_LastIndex = index;
    const uint64_t begin = base + entry.byteStart;
    const uint64_t end = begin + entry.byteSize;
    if (entry.byteSize == 0)
        return {m_Bytes.data(), 0};
    if (begin < m_HeldBegin || end > m_HeldEnd)
    {
        const ObjectTableEntry& last = objects[inTableOrder ? RunEnd(objects, index) : index];
        m_HeldBegin = begin;
        m_HeldEnd = base + last.byteStart + last.byteSize;
        m_Bytes.resize_uninitialized(m_HeldEnd - m_HeldBegin);
        if (m_Bytes.size() >= cacher.GetCacheSize())
            // One request for the whole range: through the block cache its first and last blocks
            // and the cache's read-ahead (of a block the range holds anyway) would each be a
            // request of their own, each a wake-up of the read manager's thread and of this one.
            cacher.DirectRead(m_Bytes.data(), m_HeldBegin, m_Bytes.size());
        else
        {
            // A small object read alone shares its cached block with neighbours asked for later.
            StreamCacheReader stream;
            stream.InitRead(cacher, m_HeldBegin, m_Bytes.size());
            stream.DirectRead(m_Bytes.data(), m_Bytes.size());
            stream.EndRead();
        }
    }
    return {m_Bytes.data() + (begin - m_HeldBegin), entry.byteSize};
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
