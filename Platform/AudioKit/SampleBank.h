#pragma once
// The kit's own sample bank (sound type 8): many sounds in one block, as the data builder writes
// the game's clips. Layout, little-endian:
//   "QSBK", uint32 version (1), uint32 sub-sound count n
//   n entries of 40 bytes: uint32 codec, rate, channels, frames, loop start, loop end (0: none),
//                          uint64 data offset (from the bank's start), uint64 data size
//   the sub-sounds' data
// Banks nest one level only: a sub-sound whose bytes are a bank is damaged data (19).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
enum SampleBankCodec : uint32_t
{
    BANK_CODEC_PCM16 = 1,
    BANK_CODEC_PCMFLOAT = 2,
    // Whole files of a format the kit decodes (Ogg Vorbis, MPEG, WAV).
    BANK_CODEC_FILE = 3,
};

struct SampleBankEntry
{
    uint32_t codec = BANK_CODEC_PCM16;
    uint32_t rate = 0;
    uint32_t channels = 0;
    uint32_t frames = 0;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
};

constexpr size_t kSampleBankHeaderSize = 12;
constexpr size_t kSampleBankEntrySize = 40;

bool IsSampleBank(const unsigned char* head, size_t size);

// Reads and checks the table of a bank of bankSize bytes whose first bytes are given: every entry
// must describe data inside the bank that is large enough for its frames. 25 when the bytes are
// no bank, 19 when the table is damaged.
Result ReadSampleBankTable(const unsigned char* bytes, size_t available, uint64_t bankSize, std::vector<SampleBankEntry>& entries);

struct SampleBankSound
{
    SampleBankEntry entry;
    std::vector<unsigned char> data;
};

// Lays out a bank of the given sounds (offsets and sizes are filled in).
std::vector<unsigned char> WriteSampleBank(const std::vector<SampleBankSound>& sounds);
}
