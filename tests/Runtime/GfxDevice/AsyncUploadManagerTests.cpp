#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/AsyncUploadManager.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/TemporaryHome.h"
#include "tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
constexpr uint32_t kMB = 1u << 20;

// What the texture operations saw, in order.
struct UploadJournal
{
    std::vector<std::string> events;
    std::vector<std::vector<uint8_t>> uploadedBytes;
};
UploadJournal* s_Journal = nullptr;

bool RecordUpload2D(GfxDevice&, AsyncUploadRequest& request)
{
    s_Journal->events.push_back("upload " + request.name);
    s_Journal->uploadedBytes.emplace_back(request.data, request.data + request.imageSize * uint64_t(request.imageCount));
    return true;
}

void RecordConversion(AsyncUploadRequest& request)
{
    s_Journal->events.push_back("convert " + request.name);
}

class AsyncUploadManagerTests : public testing::Test
{
protected:
    // Reads go through the virtual file system.
    static void SetUpTestSuite()
    {
        CreateVirtualFileSystem();
        CreateAsyncReadManager();
    }
    static void TearDownTestSuite()
    {
        DestroyAsyncReadManager();
        DestroyVirtualFileSystem();
    }

    void SetUp() override
    {
        m_SavedOps = GetAsyncUploadTextureOps();
        AsyncUploadTextureOps ops;
        ops.upload2D = &RecordUpload2D;
        ops.convert = &RecordConversion;
        SetAsyncUploadTextureOps(ops);
        s_Journal = &journal;
        device = QUORL_NEW(RecordingGfxDevice, kMemGfxDevice);
        SetMainGfxDevice(device);
        DestroyAsyncUploadManager();
        CreateAsyncUploadManager();
        manager = GetAsyncUploadManager();
    }

    void TearDown() override
    {
        DestroyAsyncUploadManager();
        DestroyMainGfxDevice();
        SetAsyncUploadTextureOps(m_SavedOps);
        s_Journal = nullptr;
    }

    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = m_Folder.Path() + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    AsyncUploadHandle Submit(const std::string& name, const std::string& path, uint64_t size, uint64_t offset = 0,
                             uint32_t extraBits = 0)
    {
        AsyncUploadRequest* request = manager->AcquireRequest();
        request->name = name;
        request->path = path;
        request->imageSize = size;
        request->fileOffset = offset;
        request->format = kTexFormatRGBA32;
        request->packed = AsyncUploadBits::WithField(extraBits, AsyncUploadBits::kDimensionShift, AsyncUploadBits::kDimensionMask, kTexDim2D);
        return manager->SubmitRequest(request);
    }

    // Steps until the upload is done; a generous slice so that one step uploads what is ready.
    void Wait(const AsyncUploadHandle& handle, int32_t bufferSizeMB = 4)
    {
        device->WaitAsyncTextureUpload(nullptr, handle.request, handle.ticket, bufferSizeMB);
    }

    UploadJournal journal;
    RecordingGfxDevice* device = nullptr;
    AsyncUploadManager* manager = nullptr;

private:
    AsyncUploadTextureOps m_SavedOps;
    TemporaryFolder m_Folder;
};

TEST_F(AsyncUploadManagerTests, UploadsTheFileBytesAndReturnsToIdle)
{
    std::vector<uint8_t> file(300);
    for (size_t i = 0; i < file.size(); ++i)
        file[i] = uint8_t(i * 7);
    const std::string path = WriteFile("texture.resS", file);
    const AsyncUploadHandle handle = Submit("checker", path, 256, 44);
    EXPECT_NE(handle.ticket, 0u);
    EXPECT_FALSE(AsyncUploadManager::IsUploadDone(handle));

    Wait(handle);

    EXPECT_TRUE(AsyncUploadManager::IsUploadDone(handle));
    ASSERT_EQ(journal.uploadedBytes.size(), 1u);
    EXPECT_EQ(journal.uploadedBytes[0], std::vector<uint8_t>(file.begin() + 44, file.begin() + 300));
    EXPECT_EQ(manager->GetPeakRingSize(), 4 * kMB);
    // The step that finished it found nothing else in flight or submitted: the ring went.
    EXPECT_EQ(manager->GetRingSize(), 0u);
    EXPECT_EQ(manager->GetIssuedCount(), 0u);
}

TEST_F(AsyncUploadManagerTests, WithoutRequestsNothingIsAllocated)
{
    device->ProcessAsyncTextureUploads(2, 4);
    EXPECT_EQ(manager->GetRingSize(), 0u);
    EXPECT_EQ(manager->GetPeakRingSize(), 0u);
}

TEST_F(AsyncUploadManagerTests, ARequestLargerThanTheRingWaitsForItToGrow)
{
    // Read through the ring, as a file that cannot be mapped is.
    manager->SetReadsInPlace(false);
    const uint64_t size = 6 * kMB;
    const std::string path = WriteFile("large.resS", std::vector<uint8_t>(size, 9));
    const AsyncUploadHandle handle = Submit("large", path, size);

    device->ProcessAsyncTextureUploads(2, 4);
    EXPECT_EQ(manager->GetRingSize(), 4 * kMB);
    EXPECT_TRUE(manager->HasDeferredRequest());
    EXPECT_EQ(manager->GetIssuedCount(), 0u);

    device->ProcessAsyncTextureUploads(2, 4);
    EXPECT_EQ(manager->GetRingSize(), 8 * kMB);
    EXPECT_FALSE(manager->HasDeferredRequest());
    EXPECT_EQ(manager->GetIssuedCount(), 1u);

    Wait(handle);
    ASSERT_EQ(journal.uploadedBytes.size(), 1u);
    EXPECT_EQ(journal.uploadedBytes[0].size(), size);
}

TEST_F(AsyncUploadManagerTests, AMappedFileUploadsInPlaceWithoutGrowingTheRing)
{
    const uint64_t size = 6 * kMB;
    std::vector<uint8_t> file(size + 16);
    for (size_t i = 0; i < file.size(); ++i)
        file[i] = uint8_t(i * 13 + i / 4096);
    const std::string path = WriteFile("mapped.resS", file);
    const AsyncUploadHandle handle = Submit("mapped", path, size, 16);

    device->ProcessAsyncTextureUploads(2, 4);
    EXPECT_FALSE(manager->HasDeferredRequest());
    Wait(handle);

    ASSERT_EQ(journal.uploadedBytes.size(), 1u);
    EXPECT_TRUE(journal.uploadedBytes[0] == std::vector<uint8_t>(file.begin() + 16, file.end()));
    EXPECT_EQ(manager->GetPeakRingSize(), 4 * kMB) << "the ring never grew to the request's size";
    EXPECT_EQ(manager->GetIssuedCount(), 0u);
}

TEST_F(AsyncUploadManagerTests, AMappedFileCutShortWhileItWaitsUploadsZerosAndReportsTheTexture)
{
    ConsoleCapture console;
    const uint64_t size = 64 * 1024;
    const std::string path = WriteFile("cut.resS", std::vector<uint8_t>(size, 4));
    const AsyncUploadHandle handle = Submit("cut", path, size);
    // A zero slice issues the read (mapping the file) but uploads nothing.
    device->ProcessAsyncTextureUploads(0, 4);
    std::filesystem::resize_file(path, 0);

    Wait(handle);

    ASSERT_EQ(journal.uploadedBytes.size(), 1u);
    EXPECT_TRUE(journal.uploadedBytes[0] == std::vector<uint8_t>(size, 0));
    EXPECT_THAT(console.Texts(), testing::Contains("async texture load: failed to load cut from " + path + "\n"));
}

TEST_F(AsyncUploadManagerTests, ARequestPastItsFileEndIsReadAndFailsAsBefore)
{
    ConsoleCapture console;
    const std::string path = WriteFile("short.resS", std::vector<uint8_t>(64, 2));
    const AsyncUploadHandle handle = Submit("short", path, 128);

    Wait(handle);

    EXPECT_TRUE(AsyncUploadManager::IsUploadDone(handle));
    EXPECT_TRUE(journal.events.empty());
    EXPECT_THAT(console.Texts(), testing::Contains("async texture load: failed to load short from " + path + "\n"));
}

TEST_F(AsyncUploadManagerTests, ThirtyThreeRequestsIssueThirtyTwoReadsAndTheLastWaitsForASlot)
{
    const std::string path = WriteFile("many.resS", std::vector<uint8_t>(64, 1));
    std::vector<AsyncUploadHandle> handles;
    for (int i = 0; i < 33; ++i)
        handles.push_back(Submit("t" + std::to_string(i), path, 64));

    // A zero slice collects and issues but uploads nothing.
    device->ProcessAsyncTextureUploads(0, 4);
    EXPECT_EQ(manager->GetIssuedCount(), 32u);
    EXPECT_TRUE(manager->HasDeferredRequest());

    Wait(handles.back());
    EXPECT_EQ(journal.events.size(), 33u);
    EXPECT_EQ(journal.events.front(), "upload t0");
    EXPECT_EQ(journal.events.back(), "upload t32") << "uploads keep the order of submission";
}

TEST_F(AsyncUploadManagerTests, AFailedReadPrintsItsTextureAndEndsTheWait)
{
    ConsoleCapture console;
    const AsyncUploadHandle handle = Submit("missing", "/nonexistent/quorl/texture.resS", 64);

    Wait(handle);

    EXPECT_TRUE(AsyncUploadManager::IsUploadDone(handle));
    EXPECT_TRUE(journal.events.empty());
    EXPECT_THAT(console.Texts(), testing::Contains("async texture load: failed to load missing from /nonexistent/quorl/texture.resS\n"));
}

TEST_F(AsyncUploadManagerTests, ARequestThatNeedsProcessingIsConvertedBeforeItsUpload)
{
    const std::string path = WriteFile("convert.resS", std::vector<uint8_t>(64, 3));
    for (uint32_t workers : { 0u, 2u })
    {
        CreateWorkerJobQueue(workers);
        journal.events.clear();
        const AsyncUploadHandle plain = Submit("plain", path, 64);
        const AsyncUploadHandle converted = Submit("converted", path, 64, 0, AsyncUploadBits::kNeedsConversion);
        Wait(converted);
        EXPECT_TRUE(AsyncUploadManager::IsUploadDone(plain));
        // The conversion may run while the other request is still waiting for its upload.
        EXPECT_THAT(journal.events, testing::UnorderedElementsAre("upload plain", "convert converted", "upload converted")) << workers;
        EXPECT_EQ(journal.events.back(), "upload converted") << workers;
        DestroyWorkerJobQueue();
    }
}

TEST_F(AsyncUploadManagerTests, ARecycledRequestGivesANewTicketAndTheOldOneStaysDone)
{
    const std::string path = WriteFile("reuse.resS", std::vector<uint8_t>(16, 5));
    const AsyncUploadHandle first = Submit("first", path, 16);
    Wait(first);
    const AsyncUploadHandle second = Submit("second", path, 16);
    EXPECT_NE(second.ticket, first.ticket);
    EXPECT_TRUE(AsyncUploadManager::IsUploadDone(first));
    EXPECT_FALSE(AsyncUploadManager::IsUploadDone(second));
    Wait(second);
    EXPECT_TRUE(AsyncUploadManager::IsUploadDone(second));
}
}
