/*
 * Writes interleaved float samples to a WAV file whose header is brought up to date after every
 * block. Open writes a header for zero frames, then each Append adds samples at the end and
 * rewrites the header from the new frame count. The file is therefore complete after each
 * successful Append, and Close only has to release the handle.
 */
#include "Platform/AudioKit/WavFileWriter.h"

#include <array>
#include <cstring>

namespace AudioKit
{
namespace
{
constexpr uint16_t kFormatIeeeFloat = 3;
constexpr uint32_t kBytesPerSample = 4;
// RIFF header, "fmt " chunk of 18 bytes (a non-PCM format carries its extension size), "fact"
// chunk, "data" chunk header.
constexpr size_t kHeaderBytes = 12 + 8 + 18 + 8 + 4 + 8;
// Leaves room for the header, so the RIFF size, which covers both, still fits in 32 bits.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - kHeaderBytes;

// Fills the header front to back, lowest byte first: U16(0x1234) stores 34 12. Nothing checks the
// bounds, so the fields written must add up to kHeaderBytes.
class LittleEndianBytes
{
public:
    void Tag(const char* tag) { Bytes(tag, 4); }
    void U16(uint16_t value) { Word(value, 2); }
    void U32(uint32_t value) { Word(value, 4); }
    const uint8_t* Data() const { return m_Bytes.data(); }

private:
    void Bytes(const void* bytes, size_t count)
    {
        std::memcpy(m_Bytes.data() + m_Used, bytes, count);
        m_Used += count;
    }
    void Word(uint32_t value, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            m_Bytes[m_Used++] = static_cast<uint8_t>(value >> (8 * i));
    }

    std::array<uint8_t, kHeaderBytes> m_Bytes{};
    size_t m_Used = 0;
};
}

WavFileWriter::~WavFileWriter()
{
    Close();
}

bool WavFileWriter::Open(const std::string& path, int sampleRate, int channels)
{
    // Comes before the argument checks, so even a refused Open ends the previous file.
    Close();
    if (sampleRate <= 0 || channels <= 0)
        return false;
    m_File = std::fopen(path.c_str(), "wb");
    if (m_File == nullptr)
        return false;
    m_SampleRate = sampleRate;
    m_Channels = channels;
    m_Frames = 0;
    if (WriteHeader())
        return true;
    Close();
    return false;
}

bool WavFileWriter::Append(const float* interleaved, uint64_t frames)
{
    if (m_File == nullptr)
        return false;
    const uint64_t samples = frames * static_cast<uint64_t>(m_Channels);
    // An empty block changes nothing; its data may be null, which fwrite must never be given.
    if (samples == 0)
        return true;
    // Checked before writing, so a block that would pass the limit leaves the file as it was.
    if ((m_Frames + frames) * m_Channels * kBytesPerSample > kMaxDataBytes)
        return false;
    static_assert(sizeof(float) == kBytesPerSample);
    // WriteHeader leaves the position just behind the header, so without this seek the next block
    // would overwrite the first samples.
    if (std::fseek(m_File, 0, SEEK_END) != 0 || std::fwrite(interleaved, kBytesPerSample, samples, m_File) != samples)
        return false;
    m_Frames += frames;
    return WriteHeader();
}

void WavFileWriter::Close()
{
    if (m_File != nullptr)
        std::fclose(m_File);
    m_File = nullptr;
}

bool WavFileWriter::WriteHeader()
{
    const uint32_t blockAlign = static_cast<uint32_t>(m_Channels) * kBytesPerSample;
    const uint32_t dataBytes = static_cast<uint32_t>(m_Frames * blockAlign);
    LittleEndianBytes header;
    header.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 100 stereo frames are 800 data bytes,
    // giving 50 + 800 = 850.
    header.U32(static_cast<uint32_t>(kHeaderBytes - 8 + dataBytes));
    header.Tag("WAVE");
    header.Tag("fmt ");
    header.U32(18);
    header.U16(kFormatIeeeFloat);
    header.U16(static_cast<uint16_t>(m_Channels));
    header.U32(static_cast<uint32_t>(m_SampleRate));
    header.U32(static_cast<uint32_t>(m_SampleRate) * blockAlign);
    header.U16(static_cast<uint16_t>(blockAlign));
    header.U16(8 * kBytesPerSample);
    header.U16(0);
    header.Tag("fact");
    header.U32(4);
    header.U32(static_cast<uint32_t>(m_Frames));
    header.Tag("data");
    header.U32(dataBytes);
    // The flush hands header and samples to the system now rather than at Close.
    return std::fseek(m_File, 0, SEEK_SET) == 0 && std::fwrite(header.Data(), 1, kHeaderBytes, m_File) == kHeaderBytes &&
           std::fflush(m_File) == 0;
}
}
