#pragma once
// Values shared by the procedural-texture kit's linker and engine halves.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ProceduralKit
{
// Every kit call returns one of these; 0 is success.
enum Status : int
{
    kStatusOk = 0,
    kStatusInvalidArgument = 1,
    kStatusBadFormat = 2,
    kStatusUnknownUid = 3,
    kStatusBusy = 4,
    kStatusOutOfRange = 5,
    kStatusOutOfMemory = 6,
    kStatusUnsupported = 7,
    kStatusBadVersion = 8,
};

constexpr uint32_t kLinkerApiVersion = 0x10001;
constexpr uint32_t kLinkerTargetCode = 27;
constexpr int kLinkerCallbackUidRenumbered = 4;
constexpr int kRenumberedOutput = 0;
constexpr int kRenumberedInput = 1;

// Input kit types: 0-3 one to four floats, 4 integer, 5 image, 8-10 two to four integers.
enum InputType : uint32_t
{
    kInputFloat1 = 0,
    kInputFloat2 = 1,
    kInputFloat3 = 2,
    kInputFloat4 = 3,
    kInputInteger1 = 4,
    kInputImage = 5,
    kInputInteger2 = 8,
    kInputInteger3 = 9,
    kInputInteger4 = 10,
};
bool IsIntegerInput(uint32_t type);
bool IsFloatInput(uint32_t type);

// Pixel-format codes a caller may ask for; the engine always delivers raw RGBA8 (code 0).
constexpr uint32_t kPixelFormatRGBA8 = 0;
constexpr uint32_t kChannelOrderRGBA = 0;

// Selection modes of the linker.
constexpr int kSelectOne = 1;
constexpr int kSelectClear = 2;

// Push flags of the engine.
constexpr uint32_t kPushValue = 0;
constexpr uint32_t kPushHint = 0x800;
constexpr uint32_t kPushOutputUids = 2;
constexpr uint32_t kPushOutputHints = 0x802;

// A four-component value: floats for float inputs, integers for integer inputs.
union InputValue
{
    float f[4];
    int32_t i[4];
};

// One destination channel of a reformatted output: source output, its channel and, when the
// map's flag is 1, the level range the source value is mapped into (0,1 copies, 1,0 inverts).
struct ChannelEntry
{
    uint32_t sourceUid;
    int32_t sourceChannel;
    float levelMin;
    float levelMax;
};
struct ChannelMap
{
    ChannelEntry entries[4];
    uint32_t levelsUsed;
};
static_assert(sizeof(ChannelMap) == 68, "the channel map is 68 bytes");

// Memory budget record: bytes 4-35 one per processor slot, bytes 72-79 the budget in bytes.
constexpr size_t kBudgetRecordSize = 112;
using BudgetRecord = std::array<uint8_t, kBudgetRecordSize>;

struct InputDesc
{
    uint32_t uid;
    uint32_t type;
    InputValue defaultValue;
};

// What the host hands for an image input: top row first, RGBA8.
struct ImageInputDesc
{
    uint32_t width = 0;
    uint32_t height = 0;
    const uint8_t* pixels = nullptr;
};

// A generated image: the whole mip chain, largest level first, RGBA8.
struct OutputImage
{
    uint8_t* pixels = nullptr;
    size_t byteCount = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pixelFormat = kPixelFormatRGBA8;
    uint8_t channelOrder = kChannelOrderRGBA;
    uint8_t mipCount = 0;
};

// Byte size of an RGBA8 chain of mipCount levels (0 = full chain).
size_t RGBA8ChainSize(uint32_t width, uint32_t height, uint32_t mipCount);
uint32_t FullMipCount(uint32_t width, uint32_t height);
}
