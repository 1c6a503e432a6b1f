#include "Platform/Prefs/PrefsStore.h"

#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/TemporaryHome.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }

int CountContaining(const ConsoleCapture& console, const std::string& text)
{
    int count = 0;
    for (const std::string& line : console.Texts())
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

class PrefsStoreTest : public ::testing::Test
{
protected:
    std::string DatabasePath() const { return m_Folder.Path() + "/Preferences/store.sqlite"; }

    TemporaryFolder m_Folder;
};

TEST_F(PrefsStoreTest, EveryKindOfValueReadsBackWithItsTypeBeforeAndAfterAReopen)
{
    const std::string bytes("a\0b", 3);
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(DatabasePath()));
        store.Set("int", PrefsValue::Integer(-5000000000LL));
        store.Set("real", PrefsValue::Real(2.5));
        store.Set("text", PrefsValue::String("grüße"));
        store.Set("data", PrefsValue::Data(bytes));
        EXPECT_EQ(store.Get("int")->integer, -5000000000LL); // held values are seen before the commit
        ASSERT_TRUE(store.Commit());
    }
    PrefsStore reopened;
    ASSERT_TRUE(reopened.Open(DatabasePath()));
    EXPECT_EQ(reopened.Get("int")->type, kPrefsInteger);
    EXPECT_EQ(reopened.Get("int")->integer, -5000000000LL);
    EXPECT_EQ(reopened.Get("real")->type, kPrefsReal);
    EXPECT_EQ(reopened.Get("real")->real, 2.5);
    EXPECT_EQ(reopened.Get("text")->type, kPrefsString);
    EXPECT_EQ(reopened.Get("text")->bytes, "grüße");
    EXPECT_EQ(reopened.Get("data")->type, kPrefsData);
    EXPECT_EQ(reopened.Get("data")->bytes, bytes);
    EXPECT_FALSE(reopened.HasKey("missing"));
}

TEST_F(PrefsStoreTest, ANewValueReplacesTheOldOneWithItsOwnType)
{
    PrefsStore store;
    ASSERT_TRUE(store.Open(DatabasePath()));
    store.Set("k", PrefsValue::Integer(1));
    ASSERT_TRUE(store.Commit());
    store.Set("k", PrefsValue::String("now text"));
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(store.Get("k")->type, kPrefsString);
    EXPECT_EQ(store.Get("k")->bytes, "now text");
}

TEST_F(PrefsStoreTest, ClosingCommitsWhatIsHeld)
{
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(DatabasePath()));
        store.Set("k", PrefsValue::Integer(9));
    }
    PrefsStore reopened;
    ASSERT_TRUE(reopened.Open(DatabasePath()));
    EXPECT_EQ(reopened.Get("k")->integer, 9);
}

TEST_F(PrefsStoreTest, ARowOfAnUnknownTypeReadsAsData)
{
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(DatabasePath()));
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, "INSERT INTO preferences VALUES ('foreign', 'date', 12.5)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);

    PrefsStore store;
    ASSERT_TRUE(store.Open(DatabasePath()));
    ASSERT_TRUE(store.HasKey("foreign"));
    EXPECT_EQ(store.Get("foreign")->type, kPrefsData);
}

TEST_F(PrefsStoreTest, WithoutADatabaseValuesStayInMemoryAndCommitReportsFailure)
{
    // A regular file where the folder should be: the database cannot be created.
    TemporaryFolder folder;
    const std::string blocker = folder.Path() + "/file";
    fclose(fopen(blocker.c_str(), "w"));

    PrefsStore store;
    EXPECT_FALSE(store.Open(blocker + "/store.sqlite"));
    store.Set("k", PrefsValue::Integer(3));
    EXPECT_EQ(store.Get("k")->integer, 3);
    EXPECT_FALSE(store.Commit());
    EXPECT_EQ(store.Get("k")->integer, 3);

    // Once the database can be made, the next commit writes what was held all along.
    std::filesystem::remove(blocker);
    EXPECT_TRUE(store.Commit());
    store.Close();
    PrefsStore reopened;
    ASSERT_TRUE(reopened.Open(blocker + "/store.sqlite"));
    EXPECT_EQ(reopened.Get("k")->integer, 3);
}

// Processes started together all create the same new database; none may fail to open it, and
// each one's value must be stored.
TEST_F(PrefsStoreTest, ProcessesCreatingTheStoreAtOnceAllOpenAndKeepTheirValues)
{
    const int kProcesses = 8;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i)
    {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0)
        {
            close(start[1]);
            char go;
            const bool released = read(start[0], &go, 1) == 0; // every child wakes when the pipe closes
            PrefsStore store;
            const bool opened = released && store.Open(DatabasePath());
            store.Set("process" + std::to_string(i), PrefsValue::Integer(i));
            _exit(opened && store.Commit() ? 0 : 1);
        }
        children.push_back(child);
    }
    close(start[0]);
    close(start[1]);
    for (pid_t child : children)
    {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a process could not open or write the store";
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(DatabasePath()));
    for (int i = 0; i < kProcesses; ++i)
    {
        const std::optional<PrefsValue> value = store.Get("process" + std::to_string(i));
        ASSERT_TRUE(value.has_value()) << i;
        EXPECT_EQ(value->integer, i);
    }
}

// The bytes of a store that held a few hundred values, closed (its log folded into the file):
// several pages, so cutting or overwriting one leaves the rest looking like a database.
std::string CommittedStoreBytes(const std::string& path)
{
    {
        PrefsStore store;
        EXPECT_TRUE(store.Open(path));
        for (int i = 0; i < 300; ++i)
            store.Set("key" + std::to_string(i), PrefsValue::String(std::string(100, static_cast<char>('a' + i % 26))));
        EXPECT_TRUE(store.Commit());
    }
    std::string bytes = ReadBytes(path);
    std::filesystem::remove(path);
    return bytes;
}

std::vector<std::filesystem::path> DamagedCopies(const std::string& path)
{
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        if (entry.path().filename().string().rfind(std::filesystem::path(path).filename().string() + ".damaged-", 0) == 0)
            copies.push_back(entry.path());
    return copies;
}

// Each damaged form of the file is put aside under a name that says so, holding the file as it
// was; a fresh store takes its place and saves from then on; the log says so once. An empty file
// is an empty database to SQLite: it is used as it is.
TEST_F(PrefsStoreTest, ADamagedFileIsPutAsideAndAFreshStoreSavesFromThenOn)
{
    const std::string good = CommittedStoreBytes(DatabasePath());
    ASSERT_GT(good.size(), 4u * 4096u);
    std::string newerFormat = good;
    newerFormat[18] = newerFormat[19] = 3;
    std::string damagedPage = good;
    damagedPage.replace(2 * 4096, 4096, std::string(4096, '\x5a'));
    const struct
    {
        const char* form;
        std::string bytes;
        bool putAside;
    } cases[] = {
        {"garbage", "this is not a database, just some text long enough to hold a header", true},
        {"truncated to two pages", good.substr(0, 2 * 4096), true},
        {"truncated inside the header", good.substr(0, 50), true},
        {"a page overwritten", damagedPage, true},
        {"a newer file format", newerFormat, true},
        {"empty", "", false},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.form);
        std::filesystem::remove_all(std::filesystem::path(DatabasePath()).parent_path());
        std::filesystem::create_directories(std::filesystem::path(DatabasePath()).parent_path());
        WriteBytes(DatabasePath(), row.bytes);
        {
            ConsoleCapture log;
            PrefsStore store;
            ASSERT_TRUE(store.Open(DatabasePath()));
            EXPECT_FALSE(store.HasKey("key1"));
            store.Set("after", PrefsValue::Integer(7));
            EXPECT_TRUE(store.Commit());
            EXPECT_EQ(CountContaining(log, "was damaged"), row.putAside ? 1 : 0);
            EXPECT_EQ(CountContaining(log, "could not"), 0);
        }
        const std::vector<std::filesystem::path> copies = DamagedCopies(DatabasePath());
        ASSERT_EQ(copies.size(), row.putAside ? 1u : 0u);
        if (row.putAside)
            EXPECT_EQ(ReadBytes(copies[0].string()), row.bytes);
        ConsoleCapture log;
        PrefsStore reopened;
        ASSERT_TRUE(reopened.Open(DatabasePath()));
        ASSERT_TRUE(reopened.HasKey("after"));
        EXPECT_EQ(reopened.Get("after")->integer, 7);
        EXPECT_EQ(CountContaining(log, "was damaged"), 0);
        EXPECT_EQ(DamagedCopies(DatabasePath()).size(), copies.size());
    }
}

// A table the store did not make (another program's, or another version's, with other columns)
// is no store of this program's: put aside like damage.
TEST_F(PrefsStoreTest, APreferencesTableOfAnotherShapeIsPutAside)
{
    std::filesystem::create_directories(std::filesystem::path(DatabasePath()).parent_path());
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, "CREATE TABLE preferences (name TEXT, data BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
    ConsoleCapture log;
    PrefsStore store;
    ASSERT_TRUE(store.Open(DatabasePath()));
    store.Set("k", PrefsValue::Integer(1));
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(CountContaining(log, "was damaged"), 1);
    EXPECT_EQ(DamagedCopies(DatabasePath()).size(), 1u);
}

// Two damaged files put aside within one second keep both.
TEST_F(PrefsStoreTest, ASecondDamagedFileIsKeptBesideTheFirst)
{
    std::filesystem::create_directories(std::filesystem::path(DatabasePath()).parent_path());
    for (const char* garbage : {"first garbage, long enough to be no database header at all", "second garbage, long enough to be no header either"})
    {
        WriteBytes(DatabasePath(), garbage);
        PrefsStore store;
        ASSERT_TRUE(store.Open(DatabasePath()));
        store.Close();
        std::filesystem::remove(DatabasePath() + "-wal");
        std::filesystem::remove(DatabasePath() + "-shm");
    }
    EXPECT_EQ(DamagedCopies(DatabasePath()).size(), 2u);
}

// A child commits batches of ten keys as fast as it can and reports each committed batch through
// a pipe; it is killed in the middle of its writes. Every reported batch must be there in full,
// and no batch may be there in part.
TEST_F(PrefsStoreTest, AProcessKilledWhileWritingLosesNothingCommittedAndLeavesNoPartialCommit)
{
    const int kKeysPerBatch = 10;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        close(pipeEnds[0]);
        PrefsStore store;
        if (!store.Open(DatabasePath()))
            _exit(1);
        for (int batch = 0;; ++batch)
        {
            for (int i = 0; i < kKeysPerBatch; ++i)
                store.Set("batch" + std::to_string(batch) + "_" + std::to_string(i), PrefsValue::Integer(batch));
            if (!store.Commit() || write(pipeEnds[1], &batch, sizeof(batch)) != sizeof(batch))
                _exit(1);
        }
    }
    close(pipeEnds[1]);
    int lastCommitted = -1;
    for (int reported = 0; reported < 40 && read(pipeEnds[0], &lastCommitted, sizeof(lastCommitted)) == sizeof(lastCommitted); ++reported)
    {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own before it was killed";
    ASSERT_GE(lastCommitted, 0);

    PrefsStore store;
    ASSERT_TRUE(store.Open(DatabasePath()));
    for (int batch = 0;; ++batch)
    {
        int present = 0;
        for (int i = 0; i < kKeysPerBatch; ++i)
            present += store.HasKey("batch" + std::to_string(batch) + "_" + std::to_string(i)) ? 1 : 0;
        if (batch <= lastCommitted)
            ASSERT_EQ(present, kKeysPerBatch) << "committed batch " << batch << " lost";
        else
        {
            ASSERT_TRUE(present == 0 || present == kKeysPerBatch) << "batch " << batch << " written in part";
            if (present == 0)
                break;
        }
    }
}
} // namespace
