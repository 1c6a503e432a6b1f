#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "Runtime/Core/Jobs/JobTypes.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Image/TextureFormat.h"

class Texture;
class ThreadSharedObject;

// The packed description word of an upload request.
namespace AsyncUploadBits
{
constexpr uint32_t kMipCountMask = 0xff;
constexpr int kAnisoShift = 8;
constexpr uint32_t kAnisoMask = 0x3f;
constexpr int kDimensionShift = 14;
constexpr uint32_t kDimensionMask = 0xf;
constexpr int kUsageModeShift = 18;
constexpr uint32_t kUsageModeMask = 0xf;
constexpr int kFilterShift = 22;
constexpr uint32_t kFilterMask = 0x7;
constexpr int kWrapShift = 25;
constexpr uint32_t kWrapMask = 0x3;
constexpr int kColorSpaceShift = 27;
constexpr uint32_t kColorSpaceMask = 0x3;
constexpr uint32_t kNeedsConversion = 1u << 29;
constexpr uint32_t kUploadSecondId = 1u << 30;
constexpr uint32_t kHasMips = 1u << 31;
// A usage mode whose textures upload their converted (padded) form only.
constexpr uint32_t kUsageModeConvertedOnly = 6;

inline uint32_t Field(uint32_t packed, int shift, uint32_t mask) { return (packed >> shift) & mask; }
inline uint32_t WithField(uint32_t packed, int shift, uint32_t mask, uint32_t value)
{
    return (packed & ~(mask << shift)) | ((value & mask) << shift);
}
}

// What a converted image looks like: the scaled image for the texture id and the padded one for
// the second id.
struct AsyncUploadImageDesc
{
    TextureFormat format = kTexFormatNone;
    int32_t width = 0;
    int32_t height = 0;
    uint64_t byteSize = 0;
    int32_t imageCount = 1;
    int32_t levelCount = 1;
};

// One texture's trip from its resource file to the GPU. Pooled by the upload manager; the texture
// fills it, submits it and keeps the completion count of that moment as its ticket.
struct AsyncUploadRequest
{
    GpuTextureId textureID = 0;
    GpuTextureId secondTextureID = 0;
    uint64_t imageSize = 0;
    uint64_t faceSize = 0;
    int32_t imageCount = 1;
    int32_t width = 0;
    int32_t height = 0;
    TextureFormat format = kTexFormatNone;
    TextureFormat sourceFormat = kTexFormatNone;
    uint32_t uploadFlags = 0;
    uint32_t packed = 0;
    float mipBias = 0.0f;

    // The read bytes, inside the ring buffer.
    uint8_t* data = nullptr;
    // The conversion job's results (scaled, padded), owned until the upload is done.
    ThreadSharedObject* converted[2] = { nullptr, nullptr };
    AsyncUploadImageDesc convertedDesc[2];

    Texture* texture = nullptr;
    uint64_t fileOffset = 0;
    std::string path;
    std::string name;

    // Grows by one every time the request finishes; never 0, so a ticket of 0 means "none".
    std::atomic<uint32_t> completionCount{ 1 };
    uint32_t ringAllocationSize = 0;
    JobSetHandle conversionFence;
    bool conversionStarted = false;

    uint32_t GetDimension() const { return AsyncUploadBits::Field(packed, AsyncUploadBits::kDimensionShift, AsyncUploadBits::kDimensionMask); }
    bool NeedsConversion() const { return (packed & AsyncUploadBits::kNeedsConversion) != 0; }
};

// A request and the ticket its texture keeps; a ticket of 0 is no upload.
struct AsyncUploadHandle
{
    AsyncUploadRequest* request = nullptr;
    uint32_t ticket = 0;
};
