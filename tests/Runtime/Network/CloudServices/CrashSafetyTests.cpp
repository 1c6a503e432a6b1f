/*
 * Starts this same test binary again as a helper process, kills it while it is writing, and checks
 * the files it left. The helper writes a block and the "values" file for each event, and sends the
 * block's folder name and entry count through a pipe. The parent reads a set number of those
 * reports, kills the helper, then loads the last reported block from disk. A report is sent after
 * the worker has been drained, so the entries it counts must be found again.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "CloudTestSupport.h"
#include "Runtime/Network/CloudServices/CloudFiles.h"
#include "Runtime/Network/CloudServices/CloudServiceHandler.h"
#include "Runtime/Network/CloudServices/EventEntry.h"
#include "Runtime/Network/CloudServices/JsonAccessor.h"
#include "TestSupport/TemporaryHome.h"

extern char** environ;

using namespace QuorlEngine::CloudWebService;

namespace
{
// Holds the number of the pipe's write end, and its presence is what tells the helper test to run
// instead of skipping.
const char* const kHelperVariable = "QUORL_CLOUD_CRASH_HELPER_FD";

// Waits for one report line ("<folder> <entries>") from the helper; false at its end.
bool ReadReport(FILE* reports, std::string& folder, size_t& entries)
{
    char line[256];
    if (std::fgets(line, sizeof(line), reports) == nullptr)
        return false;
    // The width 199 in the scan leaves one byte of this array for the terminating null.
    char name[200];
    unsigned long count = 0;
    if (std::sscanf(line, "%199s %lu", name, &count) != 2)
        return false;
    folder = name;
    entries = count;
    return true;
}
} // namespace

// The helper side: run only in the process the crash test starts. It queues write-now events
// without end, rewrites "values" with each one, and reports each block state once it is on disk.
TEST(CloudCrashHelper, QueueWriteNowEventsUntilKilled)
{
    const char* descriptor = std::getenv(kHelperVariable);
    if (descriptor == nullptr)
        GTEST_SKIP() << "runs only inside the crash-safety test";
    FILE* reports = fdopen(std::atoi(descriptor), "w");
    CloudServiceHandler handler(kCloudServiceAnalytics);
    ASSERT_TRUE(handler.Initialize("crash"));
    // The limit of a million events and the hour-long timer keep one block open, so slot 0 holds
    // the same growing block throughout.
    ASSERT_TRUE(handler.StartSession(R"({"s":1})", 1000000, 3600));
    for (int i = 0;; ++i)
    {
        // The padding grows from 0 to 96 characters and starts over at event 97, so lines differ
        // in length and a kill can land at different offsets.
        const std::string text = "{\"event\":" + std::to_string(i) + ",\"pad\":\"" + std::string(size_t(i % 97), 'x') + "\"}";
        EventEntry* entry = EventEntry::Create(text, EventEntry::kWriteNow);
        handler.QueueEvent(entry);
        entry->Release();
        const std::string values = "{\"count\":" + std::to_string(i) + "}";
        handler.WriteFile("values", values.data(), values.size());
        // Waits for the event's write to finish; reporting earlier would promise entries that may
        // not be on disk.
        cloudtest::DrainWorker(handler.GetScheduler());
        const DataBlock& block = handler.GetEventStore().GetSlot(0);
        std::fprintf(reports, "%s %zu\n", block.folderName.c_str(), block.entries.size());
        // A pipe stream is fully buffered, so without the flush the parent would wait for a line
        // still held here.
        std::fflush(reports);
    }
}

TEST(CloudCrashSafetyTest, AKilledProcessLeavesEveryCommittedBlockWhole)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (int point = 0; point < 20; ++point)
    {
        TemporaryHome home;
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const std::string variable = std::string(kHelperVariable) + "=" + std::to_string(pipeEnds[1]);
        const std::string homeVariable = "QUORL_HOME=" + home.Path();
        // Old QUORL_HOME entries are left out so that the new one is the sole value. The list
        // borrows its pointers, so both strings above must outlive the spawn.
        std::vector<char*> environment;
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (std::string(*entry).rfind("QUORL_HOME=", 0) != 0)
                environment.push_back(*entry);
        environment.push_back(const_cast<char*>(variable.c_str()));
        environment.push_back(const_cast<char*>(homeVariable.c_str()));
        environment.push_back(nullptr);
        std::string filter = "--gtest_filter=CloudCrashHelper.*";
        char* arguments[] = { const_cast<char*>(self.c_str()), filter.data(), nullptr };
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments, environment.data()), 0);
        // With the parent's copy of the write end closed, a helper that dies early gives end of
        // file here instead of a read that blocks forever.
        close(pipeEnds[1]);
        FILE* reports = fdopen(pipeEnds[0], "r");

        // Kill after a varying number of committed blocks, and so at varying points of a write.
        std::string folder;
        size_t entries = 0, last = 0;
        // Point 0 reads 2 reports and point 19 reads 21.
        for (int report = 0; report < 2 + point; ++report)
        {
            ASSERT_TRUE(ReadReport(reports, folder, entries)) << "point " << point;
            last = entries;
        }
        // SIGKILL cannot be handled, so no destructor or flush runs in the helper. Waiting for it
        // ensures the files no longer change when they are read.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::fclose(reports);

        const std::string serviceFolder = home.Path() + "/Documents/Quorl/crash/Analytics";
        DataBlock block;
        block.archiveFolder = serviceFolder + "/ArchivedEvents";
        char buffer[64];
        ASSERT_TRUE(block.Load(folder, buffer, sizeof(buffer))) << "point " << point;
        // The helper may commit more events between its last report read here and the kill, so
        // more entries are fine but fewer are not.
        EXPECT_GE(block.entries.size(), last) << "point " << point;
        std::string events;
        ASSERT_TRUE(ReadWholeFile(block.archiveFolder + "/" + folder + "/e", events));
        // Checked on the raw file because Load silently drops an unfinished last line.
        EXPECT_EQ(events.back(), '\n') << "point " << point;
        for (const EventEntry* entry : block.entries)
        {
            JsonAccessor event;
            EXPECT_TRUE(event.Parse(entry->text)) << entry->text;
        }
        std::string values;
        ASSERT_TRUE(ReadWholeFile(serviceFolder + "/values", values));
        JsonAccessor parsed;
        EXPECT_TRUE(parsed.Parse(values)) << values;
    }
}
