#include "Platform/Prefs/PrefsStore.h"

#include "TestSupport/TemporaryHome.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <vector>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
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

TEST_F(PrefsStoreTest, AFileThatIsNotADatabaseIsRefused)
{
    std::filesystem::create_directories(std::filesystem::path(DatabasePath()).parent_path());
    FILE* file = fopen(DatabasePath().c_str(), "w");
    fputs("this is not a database, just some text long enough to hold a header", file);
    fclose(file);

    PrefsStore store;
    EXPECT_FALSE(store.Open(DatabasePath()));
    EXPECT_FALSE(store.HasKey("k"));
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
