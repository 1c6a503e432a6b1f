#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/Core/Files/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/SerializedFile/ObjectBytesReader.h"

namespace
{
constexpr uint64_t kBlockSize = 256;

// A file of distinct bytes in memory, counting how often its bytes are fetched.
class CountingCacher : public MemoryCacherReadBlocks
{
public:
    explicit CountingCacher(const std::vector<uint8_t>& bytes) : MemoryCacherReadBlocks(Blocks(bytes), bytes.size(), kBlockSize) {}

    void DirectRead(void* destination, uint64_t position, uint64_t size) override
    {
        ++fetches;
        m_InDirectRead = true; // the blocks a direct read copies from are part of its one fetch
        MemoryCacherReadBlocks::DirectRead(destination, position, size);
        m_InDirectRead = false;
    }
    // Held back until FinishDirectRead, as a background read may be: bytes used before then
    // would be the buffer's old ones.
    void StartDirectRead(void* destination, uint64_t position, uint64_t size) override
    {
        ASSERT_EQ(background.destination, nullptr) << "one background read at a time";
        ++backgroundStarts;
        std::memset(destination, 0xEE, size);
        background = {destination, position, size};
    }
    void FinishDirectRead() override
    {
        if (background.destination == nullptr)
            return;
        DirectRead(background.destination, background.position, background.size);
        background = {};
    }

    struct BackgroundRead
    {
        void* destination = nullptr;
        uint64_t position = 0;
        uint64_t size = 0;
    };
    BackgroundRead background;
    int backgroundStarts = 0;
    void LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end) override
    {
        fetches += m_InDirectRead ? 0 : 1;
        MemoryCacherReadBlocks::LockCacheBlock(block, begin, end);
    }

    int fetches = 0;

private:
    bool m_InDirectRead = false;

    static std::vector<uint8_t*> Blocks(const std::vector<uint8_t>& bytes)
    {
        std::vector<uint8_t*> blocks;
        for (size_t at = 0; at < bytes.size(); at += kBlockSize)
            blocks.push_back(const_cast<uint8_t*>(bytes.data()) + at);
        return blocks;
    }
};

struct ObjectBytesReaderTest : ::testing::Test
{
    static constexpr uint64_t kBase = 100; // the serialized file starts inside a larger file

    ObjectBytesReaderTest() : file(MakeFile()), cacher(file) {}

    static std::vector<uint8_t> MakeFile()
    {
        std::vector<uint8_t> bytes(kBase + 2 * ObjectBytesReader::kRunBytes + 4096);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uint8_t(i * 7 + i / 251);
        return bytes;
    }

    void Add(uint32_t start, uint32_t size) { objects.push_back({int64_t(objects.size() + 1), start, size, 0, 0, -1, 0}); }

    // Reads the entries in the given order; each must come back as the file holds it.
    void ExpectReadsAsStored(const std::vector<size_t>& order)
    {
        for (size_t index : order)
        {
            const ObjectBytesReader::Bytes bytes = reader->Read(cacher, kBase, objects, index);
            const ObjectTableEntry& entry = objects[index];
            ASSERT_EQ(bytes.size, entry.byteSize) << index;
            EXPECT_EQ(std::memcmp(bytes.data, file.data() + kBase + entry.byteStart, bytes.size), 0) << index;
        }
    }

    // Reads from here on begin as a new file's: nothing held, no order yet.
    void StartNewReader() { reader = std::make_unique<ObjectBytesReader>(); }

    std::vector<uint8_t> file;
    CountingCacher cacher;
    std::vector<ObjectTableEntry> objects;
    std::unique_ptr<ObjectBytesReader> reader = std::make_unique<ObjectBytesReader>();
};

// Neighbours in the table, gaps between them, one larger than a run, one stored before its table
// predecessor, an empty one, and the last bytes of the file: every order reads them as stored.
TEST_F(ObjectBytesReaderTest, EveryOrderReadsEachObjectAsStored)
{
    Add(0, 500);
    Add(504, 500);
    Add(1200, 0);
    Add(1200, 3000);
    Add(4300, uint32_t(ObjectBytesReader::kRunBytes + 700));
    Add(2000, 64); // overlaps nothing it follows in the file
    Add(uint32_t(ObjectBytesReader::kRunBytes + 6000), 900);
    Add(uint32_t(file.size() - kBase - 40), 40);
    const std::vector<std::vector<size_t>> orders = {
        {0, 1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1, 0}, {3, 0, 4, 1, 7, 5, 2, 6}, {1, 1, 2, 3, 3, 0, 0, 6, 7}};
    for (const std::vector<size_t>& order : orders)
    {
        StartNewReader();
        ExpectReadsAsStored(order);
    }
}

// Storage that holds the whole file in place (a mapped file) hands out its own bytes at the
// serialized file's offset, in any order, without fetching them.
TEST_F(ObjectBytesReaderTest, BytesInPlaceAreHandedOutWhereTheyLie)
{
    struct InPlaceCacher : CountingCacher
    {
        using CountingCacher::CountingCacher;
        const uint8_t* GetBytesInPlace() const override { return inPlace; }
        const uint8_t* inPlace = nullptr;
    } inPlace(file);
    inPlace.inPlace = file.data();
    Add(0, 500);
    Add(504, 0);
    Add(uint32_t(ObjectBytesReader::kRunBytes + 6000), 900);
    for (const size_t index : {0, 2, 1, 0, 2})
    {
        const ObjectBytesReader::Bytes bytes = reader->Read(inPlace, kBase, objects, index);
        EXPECT_EQ(bytes.size, objects[index].byteSize) << index;
        if (bytes.size != 0)
            EXPECT_EQ(bytes.data, file.data() + kBase + objects[index].byteStart) << index;
    }
    EXPECT_EQ(inPlace.fetches, 0);
    EXPECT_EQ(inPlace.backgroundStarts, 0);
}

// Read in table order, the small neighbours that follow an object come with it.
TEST_F(ObjectBytesReaderTest, ObjectsInTableOrderAreFetchedInRuns)
{
    for (uint32_t start = 0; start + 520 <= 40 * 520; start += 520)
        Add(start, 512);
    ExpectReadsAsStored({0, 1, 2});
    const int afterFirstRun = cacher.fetches;
    ExpectReadsAsStored({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    EXPECT_EQ(cacher.fetches, afterFirstRun);

    // Out of order, an object outside the run held is fetched alone.
    StartNewReader();
    ExpectReadsAsStored({30});
    const int afterAlone = cacher.fetches;
    ExpectReadsAsStored({25});
    EXPECT_GT(cacher.fetches, afterAlone);
    ExpectReadsAsStored({31});
    EXPECT_GT(cacher.fetches, afterAlone + 1);
}

// A run of at least a block comes in one request to the storage, not its first and last blocks
// and the cache's read-ahead each on their own; an object smaller than a block read alone takes
// its one block through the cache.
TEST_F(ObjectBytesReaderTest, ARunOfABlockOrMoreIsOneFetch)
{
    for (uint32_t start = 0; start + 520 <= 40 * 520; start += 520)
        Add(start, 512);
    Add(uint32_t(ObjectBytesReader::kRunBytes + 6144 - kBase), 100); // in one block, beyond the run of the others
    ExpectReadsAsStored({0});
    EXPECT_EQ(cacher.fetches, 1);
    ExpectReadsAsStored({40});
    EXPECT_EQ(cacher.fetches, 2);
}
}

namespace
{
// In table order, the run after the one handed out is read in the background meanwhile and taken
// as it is when asked for; a read that leaves the order waits for it and reads its own range.
TEST_F(ObjectBytesReaderTest, TheRunAfterTheHeldOneIsReadInTheBackground)
{
    const uint32_t kObject = 4000;
    const size_t perRun = ObjectBytesReader::kRunBytes / kObject;
    // Two whole runs and one object more, whose run starts once the second is taken.
    for (size_t k = 0; k < 2 * perRun + 1; ++k)
        Add(uint32_t(k * kObject), kObject);
    ExpectReadsAsStored({0});
    EXPECT_EQ(cacher.backgroundStarts, 1);
    EXPECT_EQ(cacher.background.position, kBase + perRun * kObject);
    std::vector<size_t> rest;
    for (size_t index = 1; index < 2 * perRun; ++index)
        rest.push_back(index);
    ExpectReadsAsStored(rest);
    EXPECT_EQ(cacher.fetches, 2); // the first run and the one read behind it
    EXPECT_EQ(cacher.backgroundStarts, 2);

    // Out of order while the run after is under way: it is waited for, and every read is exact.
    StartNewReader();
    ExpectReadsAsStored({0, perRun + 3, 1});
    EXPECT_EQ(cacher.background.destination, nullptr);

    // A reader going away waits for its background read rather than leave it writing into freed
    // memory.
    StartNewReader();
    ExpectReadsAsStored({0});
    ASSERT_NE(cacher.background.destination, nullptr);
    reader.reset();
    EXPECT_EQ(cacher.background.destination, nullptr);
}
}
