// 64 textures of 256x256 RGBA32 streamed from one resource file through the asynchronous upload
// (reads into the ring on the file thread, uploads in time-sliced steps) against reading the same
// file range by range and handing each image to the device directly. The device copies what it
// is given, as a driver does; each side fails unless the device got the same images from it as
// from the other.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/GfxDevice/AsyncUploadManager.h"
#include "BaselineRatio.h"
#include "CopyingGfxDevice.h"

namespace
{
constexpr int kUploadedTextureCount = 64;
constexpr int kTextureSize = 256;
constexpr uint64_t kImageBytes = uint64_t(kTextureSize) * kTextureSize * 4;
// An image takes 256 KiB, so a batch of 64 comes to 16 MiB, four times this size.
constexpr int32_t kBufferSizeMB = 4;

// The manager calls this through ops.upload2D. Size, format and flags come from the request, so
// what reaches the device depends on the fields the benchmark filled in before submitting it.
bool UploadToDevice(GfxDevice& device, AsyncUploadRequest& request)
{
    device.UploadTexture2D(request.textureID, kTexDim2D, request.data, size_t(request.imageSize), request.width, request.height,
                           request.format, 1, request.uploadFlags, 0);
    return true;
}

// Writes the shared file first, then creates the file system, the read manager and the upload
// manager in that order. The destructor takes them down in reverse and removes the file last, when
// no manager is left to read it.
struct StreamingEnvironment
{
    StreamingEnvironment()
    {
        path = std::string(P_tmpdir) + "/quorl-async-upload-bench.resS";
        std::vector<uint8_t> bytes(kImageBytes * kUploadedTextureCount);
        // Bytes step by 31 and gain one more every 8192 bytes, so neighbouring images differ:
        // image 0 starts with 0, while image 1 starts at byte 262144 with 262144 >> 13 = 32, the
        // first term wrapping to 0.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uint8_t(i * 31 + (i >> 13));
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the managers that read the file exist.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        CreateVirtualFileSystem();
        CreateAsyncReadManager();
        CreateAsyncUploadManager();
        AsyncUploadTextureOps ops;
        ops.upload2D = &UploadToDevice;
        SetAsyncUploadTextureOps(ops);
    }
    ~StreamingEnvironment()
    {
        DestroyAsyncUploadManager();
        DestroyAsyncReadManager();
        DestroyVirtualFileSystem();
        std::remove(path.c_str());
    }

    std::string path;
    CopyingGfxDevice device;
};

// Built by whichever benchmark asks first and kept until the program exits, so writing the 16 MiB
// falls outside the timed loops and both sides read the same file.
StreamingEnvironment& Environment()
{
    static StreamingEnvironment environment;
    return environment;
}

void BM_AsyncUploadOfStreamedTextures(benchmark::State& state)
{
    StreamingEnvironment& environment = Environment();
    AsyncUploadManager& manager = *GetAsyncUploadManager();
    const auto uploads = [&] {
        AsyncUploadHandle last;
        for (int i = 0; i < kUploadedTextureCount; ++i)
        {
            AsyncUploadRequest& request = *manager.AcquireRequest();
            request.path = environment.path;
            request.fileOffset = kImageBytes * uint64_t(i);
            request.imageSize = kImageBytes;
            request.width = request.height = kTextureSize;
            request.format = kTexFormatRGBA32;
            request.textureID = i + 1;
            request.packed = AsyncUploadBits::WithField(0, AsyncUploadBits::kDimensionShift, AsyncUploadBits::kDimensionMask, kTexDim2D);
            // Each pass overwrites the handle, so the wait below is on the last request submitted
            // and stands for the whole batch.
            last = manager.SubmitRequest(&request);
        }
        manager.WaitForUpload(environment.device, last, kBufferSizeMB);
    };
    for (auto _ : state)
        uploads();
    // The check comes after the timed loop, so recording the uploads adds nothing to the
    // measurement.
    QUORL_CHECK_RESULT(state, RecordedUploadsOf(environment.device, uploads));
    state.SetBytesProcessed(state.iterations() * int64_t(kImageBytes) * kUploadedTextureCount);
}
BENCHMARK(BM_AsyncUploadOfStreamedTextures)->Unit(benchmark::kMillisecond);

void BM_ReadAndUploadEachTexture(benchmark::State& state)
{
    StreamingEnvironment& environment = Environment();
    std::vector<uint8_t> image(kImageBytes);
    const auto uploads = [&] {
        for (int i = 0; i < kUploadedTextureCount; ++i)
        {
            ReadFileRange(environment.path.c_str(), image.data(), kImageBytes * uint64_t(i), kImageBytes);
            environment.device.UploadTexture2D(i + 1, kTexDim2D, image.data(), kImageBytes, kTextureSize, kTextureSize, kTexFormatRGBA32, 1, 0, 0);
        }
    };
    for (auto _ : state)
        uploads();
    QUORL_CHECK_RESULT(state, RecordedUploadsOf(environment.device, uploads));
    state.SetBytesProcessed(state.iterations() * int64_t(kImageBytes) * kUploadedTextureCount);
}
BENCHMARK(BM_ReadAndUploadEachTexture)->Unit(benchmark::kMillisecond);
}

QUORL_BASELINE_RATIO(BM_AsyncUploadOfStreamedTextures, BM_ReadAndUploadEachTexture);
