/*
 * Turns a bank's bytes into a checked table of entries, and lays sounds out as such bytes again.
 * Numbers pass through explicit little-endian helpers, so neither the host's byte order nor struct
 * padding matters. Reading tests the signature, then the header, then the count, then the entries,
 * because each step relies on the one before for the bytes it may touch. A failed read leaves the
 * entry list empty.
 */
#include "Platform/AudioKit/SampleBank.h"

#include <cstring>

namespace AudioKit
{
namespace
{
const char kMagic[4] = {'Q', 'S', 'B', 'K'};
constexpr uint32_t kSampleBankVersion = 1;
constexpr uint32_t kMaxSubSounds = 65536;

uint32_t ReadU32(const unsigned char* at)
{
    // The casts come before the shifts: a byte would otherwise promote to int, and 0x80 or more
    // shifted by 24 would reach the sign bit.
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) | (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

uint64_t ReadU64(const unsigned char* at)
{
    return static_cast<uint64_t>(ReadU32(at)) | (static_cast<uint64_t>(ReadU32(at + 4)) << 32);
}

void WriteU32(std::vector<unsigned char>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void WriteU64(std::vector<unsigned char>& out, uint64_t value)
{
    WriteU32(out, static_cast<uint32_t>(value));
    WriteU32(out, static_cast<uint32_t>(value >> 32));
}

uint64_t BytesPerFrame(const SampleBankEntry& entry)
{
    switch (entry.codec)
    {
        case BANK_CODEC_PCM16: return 2ull * entry.channels;
        case BANK_CODEC_PCMFLOAT: return 4ull * entry.channels;
        // Whole files have no fixed frame size; IsValidEntry returns before it would ask for one.
        default: return 0;
    }
}

bool IsValidEntry(const SampleBankEntry& entry, uint64_t bankSize)
{
    if (entry.codec < BANK_CODEC_PCM16 || entry.codec > BANK_CODEC_FILE)
        return false;
    // Subtracting after the first test keeps offset + size from wrapping: in a bank of 100 bytes,
    // offset 92 with size 8 passes and size 9 fails.
    if (entry.offset > bankSize || entry.size > bankSize - entry.offset)
        return false;
    if (entry.codec == BANK_CODEC_FILE)
        return true;
    if (entry.channels < 1 || entry.channels > 8 || entry.rate < 1 || entry.rate > 768000)
        return false;
    // With channels already limited to 8, a frame is at most 32 bytes, so this product fits 64
    // bits.
    if (static_cast<uint64_t>(entry.frames) * BytesPerFrame(entry) > entry.size)
        return false;
    return entry.loopEnd <= entry.frames && entry.loopStart <= entry.loopEnd;
}
}

bool IsSampleBank(const unsigned char* head, size_t size)
{
    return size >= sizeof(kMagic) && std::memcmp(head, kMagic, sizeof(kMagic)) == 0;
}

Result ReadSampleBankTable(const unsigned char* bytes, size_t available, uint64_t bankSize, std::vector<SampleBankEntry>& entries)
{
    entries.clear();
    if (!IsSampleBank(bytes, available))
        return ERR_FORMAT;
    if (available < kSampleBankHeaderSize || ReadU32(bytes + 4) != kSampleBankVersion)
        return ERR_FILE_BAD;
    uint32_t count = ReadU32(bytes + 8);
    // Checked before the resize, so a damaged count cannot ask for a huge table. Two entries need
    // 12 + 2 * 40 = 92 bytes.
    if (count > kMaxSubSounds || kSampleBankHeaderSize + static_cast<uint64_t>(count) * kSampleBankEntrySize > available)
        return ERR_FILE_BAD;
    entries.resize(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const unsigned char* at = bytes + kSampleBankHeaderSize + static_cast<size_t>(i) * kSampleBankEntrySize;
        SampleBankEntry& entry = entries[i];
        entry.codec = ReadU32(at);
        entry.rate = ReadU32(at + 4);
        entry.channels = ReadU32(at + 8);
        entry.frames = ReadU32(at + 12);
        entry.loopStart = ReadU32(at + 16);
        entry.loopEnd = ReadU32(at + 20);
        entry.offset = ReadU64(at + 24);
        entry.size = ReadU64(at + 32);
        if (!IsValidEntry(entry, bankSize))
        {
            entries.clear();
            return ERR_FILE_BAD;
        }
    }
    return OK;
}

std::vector<unsigned char> WriteSampleBank(const std::vector<SampleBankSound>& sounds)
{
    std::vector<unsigned char> out(kMagic, kMagic + sizeof(kMagic));
    WriteU32(out, kSampleBankVersion);
    WriteU32(out, static_cast<uint32_t>(sounds.size()));
    // Data starts right after the table, at 92 for two sounds. If the first holds 128 bytes, the
    // second starts at 220. The offset and size in the caller's entries are ignored.
    uint64_t offset = kSampleBankHeaderSize + sounds.size() * kSampleBankEntrySize;
    for (const SampleBankSound& sound : sounds)
    {
        const SampleBankEntry& entry = sound.entry;
        for (uint32_t value : {entry.codec, entry.rate, entry.channels, entry.frames, entry.loopStart, entry.loopEnd})
            WriteU32(out, value);
        WriteU64(out, offset);
        WriteU64(out, sound.data.size());
        offset += sound.data.size();
    }
    for (const SampleBankSound& sound : sounds)
        out.insert(out.end(), sound.data.begin(), sound.data.end());
    return out;
}
}
