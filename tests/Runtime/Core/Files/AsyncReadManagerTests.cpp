/*
 * Checks a manager that serves read commands in the background. The fixture creates it after the
 * temporary folder and destroys it before the folder goes. A test fills in a command, hands it
 * over with Request, waits for it and only then looks at its status and buffer. GetOpenCount
 * counts file opens, so it shows whether a read was served from a file still held open.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Runtime/Core/Files/AsyncReadManager.h"
#include "TemporaryFolderFixture.h"

class AsyncReadManagerTests : public TemporaryFolderFixture
{
protected:
    void SetUp() override
    {
        TemporaryFolderFixture::SetUp();
        CreateAsyncReadManager();
    }
    void TearDown() override
    {
        DestroyAsyncReadManager();
        TemporaryFolderFixture::TearDown();
    }

    AsyncReadManager& Manager() { return *GetAsyncReadManager(); }

    // Command and buffer belong to the caller while the read is in progress. The wait must
    // therefore come before the return, which ends the life of the command on this stack.
    int32_t ReadNow(const std::string& path, uint64_t offset, void* buffer, uint64_t size)
    {
        AsyncReadCommand command;
        command.path = path;
        command.offset = offset;
        command.buffer = buffer;
        command.size = size;
        Manager().Request(command);
        Manager().WaitForCompletion(command);
        return Manager().GetStatus(command);
    }
};

// The count grows only when a file is really opened. Files 0 to 5 give six opens, and the sixth
// pushes out file 0, so reading file 0 again gives the seventh. Closing file 5 by hand forces the
// eighth.
TEST_F(AsyncReadManagerTests, KeepsFiveFilesOpenAndReopensTheLeastRecentlyUsed)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i)
        paths.push_back(WriteFile("f" + std::to_string(i), "file " + std::to_string(i)));
    char buffer[6];

    EXPECT_EQ(ReadNow(paths[0], 0, buffer, 6), AsyncReadCommand::kDone);
    EXPECT_EQ(ReadNow(paths[0], 1, buffer, 5), AsyncReadCommand::kDone);
    EXPECT_EQ(Manager().GetOpenCount(), 1);
    EXPECT_EQ(std::string(buffer, 5), "ile 0");

    for (int i = 1; i < 6; ++i)
        ReadNow(paths[i], 0, buffer, 6);
    EXPECT_EQ(Manager().GetOpenCount(), 6);
    ReadNow(paths[5], 0, buffer, 6); // still cached
    EXPECT_EQ(Manager().GetOpenCount(), 6);
    ReadNow(paths[0], 0, buffer, 6); // evicted by the sixth file
    EXPECT_EQ(Manager().GetOpenCount(), 7);

    Manager().CloseCachedFile(paths[5].c_str());
    ReadNow(paths[5], 0, buffer, 6);
    EXPECT_EQ(Manager().GetOpenCount(), 8);
}

TEST_F(AsyncReadManagerTests, ShortReadsAndMissingFilesFail)
{
    const std::string path = WriteFile("short", std::string(200, 's'));
    std::vector<char> buffer(100);
    // Only 50 of the 100 bytes asked for exist after offset 150, and a partial read counts as
    // failed.
    EXPECT_EQ(ReadNow(path, 150, buffer.data(), 100), AsyncReadCommand::kFailed);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ReadNow(PathOf("missing"), 0, buffer.data(), 1), AsyncReadCommand::kFailed);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Could not open file " + PathOf("missing") + " for read"), std::string::npos);
}

TEST_F(AsyncReadManagerTests, WaitingReturnsAtOnceForCommandsNotInProgress)
{
    AsyncReadCommand never;
    Manager().WaitForCompletion(never);
    EXPECT_EQ(never.status, AsyncReadCommand::kNeverQueued);

    AsyncReadCommand closeUncached;
    closeUncached.kind = AsyncReadCommand::kCloseFile;
    closeUncached.path = PathOf("not-cached");
    Manager().Request(closeUncached);
    Manager().WaitForCompletion(closeUncached);
    EXPECT_EQ(Manager().GetStatus(closeUncached), AsyncReadCommand::kDone);
    // A second wait on a finished command must return too, not wait for another completion.
    Manager().WaitForCompletion(closeUncached);

    AsyncReadCommand unknown;
    unknown.kind = 9;
    Manager().Request(unknown);
    Manager().WaitForCompletion(unknown);
    EXPECT_EQ(Manager().GetStatus(unknown), AsyncReadCommand::kFailed);
}

TEST_F(AsyncReadManagerTests, ReadsFromSeveralThreads)
{
    std::string contents(100000, '\0');
    for (size_t i = 0; i < contents.size(); ++i)
        contents[i] = char(i % 241);
    const std::string path = WriteFile("shared", contents);

    std::vector<std::thread> threads;
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
            {
                // Offsets stay below 90000, so a read ends below 91000 and is never short in this
                // file of 100000 bytes.
                const uint64_t offset = uint64_t((t * 50 + i) * 193) % 90000;
                char buffer[1000];
                AsyncReadCommand command;
                command.path = path;
                command.offset = offset;
                command.buffer = buffer;
                command.size = sizeof(buffer);
                Manager().Request(command);
                Manager().WaitForCompletion(command);
                if (Manager().GetStatus(command) != AsyncReadCommand::kDone ||
                    std::string(buffer, sizeof(buffer)) != contents.substr(offset, sizeof(buffer)))
                    ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(8, 0));
    // All 400 reads share one open file, even when several threads ask for it at the start.
    EXPECT_EQ(Manager().GetOpenCount(), 1);
}
