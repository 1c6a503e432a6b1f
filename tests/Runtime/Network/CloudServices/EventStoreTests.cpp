/*
 * Checks how the event store gathers queued events into blocks, when it closes, writes and
 * announces them, and how a stored block is read back. Queued events are handled by jobs on a
 * scheduler, so a test drains the worker before it looks at slots, files or listener calls. Update
 * starts and checks the block timer on the test clock. A closed block goes to the listener, and
 * its slot is free again unless the listener marks the block as being dispatched. The last fixture
 * works on DataBlock alone, without a store or a worker.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "CloudTestSupport.h"
#include "Runtime/Core/Hash/SpookyHash.h"
#include "Runtime/Network/CloudServices/CloudFiles.h"
#include "Runtime/Network/CloudServices/DataProducer.h"
#include "Runtime/Network/CloudServices/EventEntry.h"
#include "TestSupport/TemporaryHome.h"

using namespace QuorlEngine::CloudWebService;

namespace
{
// What the store told its listener, in order: "opened <folder>" or "ready <n entries>".
class RecordingBlockListener : public IDataProducerListener
{
public:
    void OnBlockOpened(DataBlock& block) override { Record("opened " + block.folderName); }
    void OnBlockReady(DataBlock& block) override
    {
        // Record takes the same non-recursive mutex, so it has to finish before the lock below;
        // the other order would deadlock.
        Record("ready " + std::to_string(block.entries.size()));
        std::lock_guard<std::mutex> lock(mutex);
        readyFolders.push_back(block.folderName);
        if (holdBlocks)
            block.beingDispatched = true;
    }
    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }

    // Guards the two lists, which the worker fills through the callbacks. Tests read readyFolders
    // without it, but only after a drain.
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<std::string> readyFolders;
    // When set, ready blocks are marked as being dispatched and keep their slots. It is set before
    // the first event is queued.
    bool holdBlocks = false;

private:
    void Record(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(call);
    }
};

class EventStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        archive = folder.Path() + "/ArchivedEvents";
        std::filesystem::create_directories(archive);
        scheduler.Start();
        ASSERT_TRUE(store.Init(archive, &scheduler));
        store.SetListener(&listener);
    }
    void TearDown() override
    {
        // The store is shut down while the worker still runs, and the worker is stopped after
        // that.
        store.SetState(DataProducer::kUninitialized);
        scheduler.Stop();
    }

    void Queue(const std::string& text, uint32_t flags = 0)
    {
        EventEntry* entry = EventEntry::Create(text, flags);
        EXPECT_TRUE(store.QueueEvent(entry));
        entry->Release();
    }
    void Drain() { ASSERT_TRUE(cloudtest::DrainWorker(scheduler)); }
    std::string Read(const std::string& folderName, const char* file)
    {
        std::string content;
        ReadWholeFile(archive + "/" + folderName + "/" + file, content);
        return content;
    }

    cloudtest::ScopedTestClock clock;
    TemporaryFolder folder;
    std::string archive;
    // The store is declared last and so destroyed first, while the scheduler and listener it
    // points to still exist.
    CloudJobScheduler scheduler;
    RecordingBlockListener listener;
    DataProducer store;
};

TEST_F(EventStoreTest, TheThirdEventClosesTheBlockAndTheNextOpensANewOne)
{
    ASSERT_TRUE(store.StartSession(R"({"s":1})", 3, 600));
    Queue(R"({"n":1})");
    // Flags are stored as a number in front of the text, so this event becomes "(4){"n":2}", while
    // events with flags 0 get no prefix.
    Queue(R"({"n":2})", 4);
    Queue(R"({"n":3})");
    Drain();
    ASSERT_EQ(listener.Calls(), (std::vector<std::string> { "ready 3" }));
    const std::string first = listener.readyFolders[0];
    EXPECT_EQ(Read(first, "e"), "{\"n\":1}\n(4){\"n\":2}\n{\"n\":3}\n");
    EXPECT_EQ(Read(first, "s"), R"({"s":1})");
    // The group file exists only for a block with a group.
    EXPECT_FALSE(std::filesystem::exists(archive + "/" + first + "/g"));
    // The listener did not keep the block, so its slot is free although its folder remains on
    // disk.
    for (int slot = 0; slot < DataProducer::kSlotCount; ++slot)
        EXPECT_FALSE(store.GetSlot(slot).inUse) << slot;

    Queue(R"({"n":4})");
    Drain();
    EXPECT_TRUE(store.GetSlot(0).inUse);
    EXPECT_EQ(store.GetSlot(0).entries.size(), 1u);
}

TEST_F(EventStoreTest, FlushNowClosesAtOnceAndWriteNowWritesAndAnnouncesTheBlock)
{
    ASSERT_TRUE(store.StartSession("{}", 10, 600));
    // The flag closes the block after 1 of 10 events.
    Queue("first", EventEntry::kFlushNow);
    Drain();
    EXPECT_EQ(listener.Calls(), (std::vector<std::string> { "ready 1" }));

    // Write-now saves the block but leaves it open, so the listener hears "opened" instead of
    // "ready".
    Queue("written", EventEntry::kWriteNow);
    Drain();
    const DataBlock& open = store.GetSlot(0);
    ASSERT_FALSE(open.folderName.empty());
    EXPECT_EQ(listener.Calls().back(), "opened " + open.folderName);
    EXPECT_EQ(Read(open.folderName, "e"), "(2)written\n");
    EXPECT_EQ(Read(open.folderName, "s"), "{}");

    // An event without flags stays in memory: the file keeps its single line and the listener
    // hears nothing more.
    Queue("later");
    Drain();
    EXPECT_EQ(Read(open.folderName, "e"), "(2)written\n");
    EXPECT_EQ(listener.Calls().size(), 2u);
}

TEST_F(EventStoreTest, TheBlockTimerRunsOnTheInjectedClockFromTheFirstFrameThatSeesIt)
{
    ASSERT_TRUE(store.StartSession("{}", 10, 10));
    Queue("one");
    Drain();
    store.Update(); // first frame: the timer starts now
    // Nine of the ten seconds must not close the block; the tenth, added below, must. The block
    // holds 1 of 10 events, so only the timer can close it.
    clock.Advance(9);
    store.Update();
    Drain();
    EXPECT_TRUE(listener.Calls().empty());
    clock.Advance(1);
    store.Update();
    Drain();
    EXPECT_EQ(listener.Calls(), (std::vector<std::string> { "ready 1" }));
}

TEST_F(EventStoreTest, BlockIdsAndFolderNames)
{
    DataBlock block;
    block.archiveFolder = archive;
    block.sessionHeader = R"({"h":2})";
    block.creationTime = 1700000000;
    block.blockCounter = 7;
    // The id is the second times 100000 plus the counter: 1700000000 and 7 give 170000000000007.
    // The ull suffix keeps the product from overflowing an int.
    block.blockId = 1700000000ull * 100000 + 7;
    // Both seeds must be set to this value before the call, which overwrites them with the result.
    // The folder name uses the low 32 bits of the first half, as eight hex digits after the dot.
    uint64_t first = 0x12345678, second = 0x12345678;
    SpookyHashV2Hash128(block.sessionHeader.data(), block.sessionHeader.size(), &first, &second);
    char hash[16];
    std::snprintf(hash, sizeof(hash), "%08x", static_cast<uint32_t>(first));
    EXPECT_EQ(DataBlock::FolderNameFor(block.blockId, block.sessionHeader), "170000000000007." + std::string(hash));

    // A new block takes the clock's second and the next counter value.
    DataBlock fresh;
    fresh.AssignId();
    EXPECT_EQ(fresh.creationTime, static_cast<uint32_t>(clock.Now()));
    EXPECT_EQ(fresh.blockId, static_cast<uint64_t>(clock.Now()) * 100000 + fresh.blockCounter);
}

TEST_F(EventStoreTest, BlocksClosedWhileTheDispatcherIsBusyStayOnDiskAndFreeTheirSlots)
{
    // A limit of 1 turns each event into a block of its own.
    ASSERT_TRUE(store.StartSession("{}", 1, 600));
    Queue("a");
    Queue("b");
    Drain();
    ASSERT_EQ(listener.readyFolders.size(), 2u);
    for (const std::string& name : listener.readyFolders)
        EXPECT_TRUE(std::filesystem::exists(archive + "/" + name + "/e")) << name;
    for (int slot = 0; slot < DataProducer::kSlotCount; ++slot)
        EXPECT_FALSE(store.GetSlot(slot).inUse) << slot;
}

TEST_F(EventStoreTest, AllSlotsHeldDropsTheEvent)
{
    listener.holdBlocks = true;
    ASSERT_TRUE(store.StartSession("{}", 1, 600));
    // Four blocks fill the slots and are held there, so the fifth event finds no room. QueueEvent
    // still returns true for it, because the drop happens later, on the worker.
    for (const char* text : { "a", "b", "c", "d", "e" })
        Queue(text);
    Drain();
    EXPECT_EQ(listener.readyFolders.size(), 4u);
}

TEST_F(EventStoreTest, StoppingAndClosingWriteTheOpenBlockWithoutHandingItOn)
{
    ASSERT_TRUE(store.StartSession("{}", 10, 600));
    Queue("kept");
    Drain();
    // Stopping with true closes the block and the listener hears "ready 1".
    EXPECT_TRUE(store.StopSession(true));
    Drain();
    EXPECT_EQ(listener.Calls(), (std::vector<std::string> { "ready 1" }));

    ASSERT_TRUE(store.StartSession("{}", 10, 600));
    Queue("closed");
    Drain();
    // Close writes its block without telling the listener, so the call count stays at 1, and it
    // frees the slot without a drain.
    EXPECT_TRUE(store.Close());
    EXPECT_EQ(listener.Calls().size(), 1u);
    EXPECT_FALSE(store.GetSlot(0).inUse);
    // A second Close has nothing to close and returns false, and events are refused from then on.
    // The caller must release a refused entry as well.
    EXPECT_FALSE(store.Close());
    EventEntry* refused = EventEntry::Create("x", 0);
    EXPECT_FALSE(store.QueueEvent(refused));
    refused->Release();
}

// Runs the jobs it is given only when the test says so, so a test decides what ran before what.
class HeldJobScheduler : public ICloudJobScheduler
{
public:
    bool Start() override { return true; }
    bool Stop() override { return true; }
    bool Schedule(CloudJobFunction function, void* data) override
    {
        m_Jobs.push_back({function, data});
        return true;
    }
    void RunHeldJobs()
    {
        // Goes by index and reads the size anew each time, because a job may schedule another one,
        // which can move the vector's storage. Jobs added that way run in the same pass.
        for (size_t i = 0; i < m_Jobs.size(); ++i)
            m_Jobs[i].first(m_Jobs[i].second);
        m_Jobs.clear();
    }

private:
    std::vector<std::pair<CloudJobFunction, void*>> m_Jobs;
};

// A Close on the main thread while the flush that StopSession scheduled has yet to run leaves the
// open block to that flush: the two never close one block at once.
TEST(EventStoreFlushTest, CloseLeavesTheOpenBlockToTheFlushStopSessionScheduled)
{
    TemporaryFolder folder;
    HeldJobScheduler scheduler;
    DataProducer store;
    ASSERT_TRUE(store.Init(folder.Path(), &scheduler));
    ASSERT_TRUE(store.StartSession("{}", 10, 600));
    EventEntry* entry = EventEntry::Create("kept", EventEntry::kWriteNow);
    ASSERT_TRUE(store.QueueEvent(entry));
    entry->Release();
    // Runs the queued event's job, so that a block is open in slot 0 before the session is
    // stopped.
    scheduler.RunHeldJobs();
    ASSERT_TRUE(store.GetSlot(0).inUse);
    // Only schedules the flush; the block remains open until the held jobs run.
    EXPECT_TRUE(store.StopSession(true));
    EXPECT_TRUE(store.Close());
    EXPECT_TRUE(store.GetSlot(0).inUse) << "the flush still to run owns the block";
    scheduler.RunHeldJobs();
    EXPECT_FALSE(store.GetSlot(0).inUse);
    store.SetState(DataProducer::kUninitialized);
}

class StoredBlockTest : public ::testing::Test
{
protected:
    // Writes the lines as the events file of folder "1.0" and loads it. The default buffer of 4
    // bytes is shorter than most lines, so they must be pieced together from several reads.
    bool Load(const std::string& lines, size_t bufferSize = 4)
    {
        std::filesystem::create_directories(folder.Path() + "/1.0");
        EXPECT_TRUE(ReplaceFileContent(folder.Path() + "/1.0/e", lines.data(), lines.size()));
        block.archiveFolder = folder.Path();
        std::vector<char> buffer(bufferSize);
        return block.Load("1.0", buffer.data(), buffer.size());
    }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        // Shows each entry as its flags in brackets and its text, so flags 3 with text "a" reads
        // "[3]a".
        for (const EventEntry* entry : block.entries)
            texts.push_back("[" + std::to_string(entry->flags) + "]" + entry->text);
        return texts;
    }

    TemporaryFolder folder;
    DataBlock block;
};

TEST_F(StoredBlockTest, LinesSpanChunksAndTheUnfinishedLastLineIsDropped)
{
    // "(3)" is taken as flags and the blank line is skipped, while "(2)" alone gives an empty
    // event with flags 2. "(x)y" has no number and "(7" no closing bracket, so both stay plain
    // text with flags 0. "partial" lacks its newline and is dropped.
    ASSERT_TRUE(Load("{\"a\":1}\n(3){\"b\":22}\n\n(2)\n(x)y\n(7\npartial"));
    EXPECT_EQ(Texts(), (std::vector<std::string> { "[0]{\"a\":1}", "[3]{\"b\":22}", "[2]", "[0](x)y", "[0](7" }));
    // A freshly loaded block matches its file, so it does not count as changed.
    EXPECT_FALSE(block.dirty);
}

TEST_F(StoredBlockTest, WrittenBlocksLoadBackWithHeaderAndGroup)
{
    DataBlock written;
    written.archiveFolder = folder.Path();
    written.sessionHeader = R"({"sessionid":5})";
    written.group = "g1";
    for (const auto& [text, flags] : { std::pair<const char*, uint32_t> { "one", 0 }, { "two", 1 } })
    {
        EventEntry* entry = EventEntry::Create(text, flags);
        written.AddEntry(entry);
        entry->Release();
    }
    ASSERT_TRUE(written.Write());
    block.archiveFolder = folder.Path();
    std::vector<char> buffer(2048);
    ASSERT_TRUE(block.Load(written.folderName, buffer.data(), buffer.size()));
    EXPECT_EQ(Texts(), (std::vector<std::string> { "[0]one", "[1]two" }));
    EXPECT_EQ(block.sessionHeader, written.sessionHeader);
    EXPECT_EQ(block.group, "g1");

    // A rewrite with fewer entries leaves nothing of the longer content behind.
    written.DropFront(1);
    // The second Write goes to the same folder. Loading it into the block that already holds two
    // entries gives just "two", so Load replaces earlier entries instead of adding to them.
    ASSERT_TRUE(written.Write());
    ASSERT_TRUE(block.Load(written.folderName, buffer.data(), buffer.size()));
    EXPECT_EQ(Texts(), (std::vector<std::string> { "[1]two" }));
    EXPECT_TRUE(block.Delete(written.folderName));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/" + written.folderName));
}

TEST_F(StoredBlockTest, MissingOrEmptyEventsDoNotLoad)
{
    EXPECT_FALSE(Load(""));
    std::vector<char> buffer(16);
    EXPECT_FALSE(block.Load("absent", buffer.data(), buffer.size()));
    // A buffer of zero bytes makes Load fail even though the file holds a complete line.
    EXPECT_FALSE(Load("x\n", 0));
}
} // namespace
